// The two answers that fill the other player's information window: the
// character information (main 3, sub 117) and a friend's information (main
// 25, sub 50). Both open the window when it is closed, then hand it the
// record.
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueApplicantDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Framework/UIManager.h"

namespace CharacterInfoAnswers {

constexpr int kDeadStatus = 2;

// The information window, opened when it is closed; null without it.
AnotherInfoDialog_cl* OpenInfoWindow() {
    InGamePanel_cl* panel = GetInGamePanel();
    AnotherInfoDialog_cl* window =
        panel ? panel->GetDialogAs<AnotherInfoDialog_cl>(AnotherInfoDialog_cl::kWindowIndex) : nullptr;
    if (window && !window->IsOpen()) panel->Toggle(AnotherInfoDialog_cl::kWindowIndex, nullptr);
    return window;
}

// The guild applicants' window's information request is answered.
void EndApplicantRequest() {
    if (LeagueApplicantDialog_cl* applicants = InGameWindows::Dialog<LeagueApplicantDialog_cl>()) applicants->SetRequestPending(false);
    if (PartySearchDialog_cl* search = InGameWindows::Dialog<PartySearchDialog_cl>(45))
        search->SetRequestReady(true);
}

}  // namespace CharacterInfoAnswers

void PlayScene::receive_eSUB_CMD_OTHER_CHARACTER_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_OTHER_CHARACTER_INFO";
    STOtherCharacterInfoAnswer answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    const bool me = LocalPlayer::Exists();
    if (me && LocalPlayer::IsStatus(CharacterInfoAnswers::kDeadStatus)) return;
    if (AnotherInfoDialog_cl* window = CharacterInfoAnswers::OpenInfoWindow()) {
        window->SetFromRecord(answer.info);
        window->SetProfileGameProgressIcon(answer.values);
        window->SetCharacterInfo(answer.info);
        window->SetTrailingList(answer.statistics);
    }
    CharacterInfoAnswers::EndApplicantRequest();
    CDebugLog::ShowLog(2, "%s", kName);
}

// The information was refused: the guild applicants' window may ask again.
void PlayScene::receive_eSUB_CMD_OTHER_CHARACTER_INFO_REFUSE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_OTHER_CHARACTER_INFO_REFUSE");
    // A body that does not read shows nothing; the request is over either way.
    STInfoRefusal body;
    if (HandlerBody::Read(packet, body, "receive_eSUB_CMD_OTHER_CHARACTER_INFO_REFUSE") && body.messageId > 0)
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(static_cast<int>(body.messageId), static_cast<int>(body.messageId), nullptr,
                                body.name.c_str());
    CharacterInfoAnswers::EndApplicantRequest();
}

void PlayScene::receive_eSUB_CMD_FRIEND_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_INFO";
    STFriendCard card;
    if (!HandlerBody::Read(packet, card, kName)) return;
    if (AnotherInfoDialog_cl* window = CharacterInfoAnswers::OpenInfoWindow()) {
        window->SetFriendInfo(card.character.level, card.values[0], card.values[1]);
        window->SetCharacterInfo(card.character);
    }
    CDebugLog::ShowLog(2, "%s", kName);
}
