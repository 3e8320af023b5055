// The battle-arena match that was made (main 51, sub 51): the fight uses
// skill set 1, so an open skill window is closed first and the set is
// switched. The arena window's reward count (main 51, sub 58). The friendly
// duel (subs 64 to 66): another player's invitation asked in a counted box,
// its outcome and its withdrawal told by the result's box.
#include <cstdint>
#include <string>

#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SmallCodecs.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_MATCH_MADE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MODE_MAZE_PVP_MATCH_MADE");
    STPvpMatchList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MODE_MAZE_PVP_MATCH_MADE")) return;
    CBattleArenaManager::GetInstance().OnPvpMatchMade(body);
    InGamePanel_cl* panel = GetInGamePanel();
    if (SkillDialog_cl* window = panel ? panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex) : nullptr) {
        if (window->IsOpen()) panel->Toggle(SkillDialog_cl::kWindowIndex, nullptr);
        window->SetQuickSlotPage(1);
    }
    // The arena's loading takes the screen: the premium shop and the box
    // still up (the matching wait, a question) go.
    if (auto* shop = panel ? panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop) : nullptr;
        shop && shop->IsVisible())
        shop->SetVisible(false);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
}

// The reward count of the arena window's selected entry (main 51, sub 58):
// {value, maximum, count}.
void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO(XPacket& packet) {
    STIdTwoBytes body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO")) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* arena = panel ? panel->GetDialogAs<BattleArenaDialog_cl>(BattleArenaDialog_cl::kWindowIndex) : nullptr)
        arena->OnRewardCountInfo(body);
}

namespace {

// The box of a result code, 0 included, with an answer that does nothing; a
// code beyond the message ids names no box.
void ShowMatchResultBox(std::uint32_t code) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box || code > 0xFFFF) return;
    const int id = static_cast<int>(code);
    box->ShowMessageBox(id, id, [](int) {});
}

}  // namespace

// The friendly duel's outcome: the question still up goes, the result is
// told and the pending duel is dropped.
void PlayScene::receive_PvpFriendlyResult(XPacket& packet) {
    STFriendlyMatchInfo record;
    if (!HandlerBody::Read(packet, record, "receive_PvpFriendlyResult")) return;
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
    ShowMatchResultBox(record.values[1]);
    CBattleArenaManager::GetInstance().OnFriendlyPvpEnded();
}

// Another player invites the local player to a friendly duel: box 3122 with
// the inviter's name, counting down the pop-up row's time; the answer
// accepts with the record or refuses (also when the time runs out).
void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_ACCEPT(XPacket& packet) {
    STFriendlyMatchInfo invitation;
    if (!HandlerBody::Read(packet, invitation, "receive_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_ACCEPT") || !g_pObjectMng)
        return;
    const std::uint32_t ownId = g_pObjectMng->GetMyPlayerID();
    std::wstring title, body, button1, button2, button3;
    if (!MessageBoxDialog_cl::GetMessageText(kFriendlyDuelBox, title, body, button1, button2, button3)) return;
    const TB_UI_POPUP* popup = CTableManager::FindUIPopUp(kFriendlyDuelBox);
    const CPlayer* inviter = g_pObjectMng->GetPlayer(invitation.firstId);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!popup || !inviter || !box) return;
    const std::wstring text = FormatTextWEx(body, 3, {inviter->GetNameW()});
    CommunityAnswer answer = CommunityAnswers::FriendlyDuelInvitation(invitation, ownId);
    constexpr int kRefuseOnTimeout = 1;
    box->ShowNumberedMessage(title.c_str(), text.c_str(), kFriendlyDuelBox, [answer](int b) { (void)answer(b); },
                             popup->time, button1.c_str(), button2.c_str(), button3.c_str(), kRefuseOnTimeout,
                             popup->timeFormat, 0.0f);
    CBattleArenaManager::GetInstance().OnFriendlyPvpStarted();
}

// The invitation withdrawn or refused: its result is told and the pending
// duel is dropped.
void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_CANCEL(XPacket& packet) {
    STThreeU32 record;
    if (!HandlerBody::Read(packet, record, "receive_eSUB_CMD_MODE_MAZE_PVP_FRIENDLY_CANCEL")) return;
    ShowMatchResultBox(record.values[2]);
    CBattleArenaManager::GetInstance().OnFriendlyPvpEnded();
}
