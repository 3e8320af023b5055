// The play scene's party consent messages of a maze entry (main 17): a
// member's consent marks it in the party; a refusal clears every consent,
// takes back the pending world move and tells the player who refused.
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/WorldChange.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"

namespace {

constexpr int kConsentLeaderWithdrewBox = 20023;  // {0}: the leader
constexpr int kConsentMemberRefusedBox = 653;     // to the leader; {0}: the member
constexpr std::uint32_t kConsentMemberRefusedLine = 31037;

}  // namespace

void PlayScene::receive_eSUB_CMD_MAZE_ENTER_PARTY_ACCEPT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MAZE_ENTER_PARTY_ACCEPT";
    STValueBody<std::uint32_t> member;
    if (!HandlerBody::Read(packet, member, kName)) return;
    CParty::GetInstance().SetMemberReady(member.value, 1);
}

void PlayScene::receive_eSUB_CMD_MAZE_ENTER_PARTY_REFUSE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_MAZE_ENTER_PARTY_REFUSE";
    STValueBody<std::uint32_t> member;
    if (!HandlerBody::Read(packet, member, kName)) return;
    CParty& party = CParty::GetInstance();
    party.ClearMemberStates();
    const CMyPlayer* me = GetMyPlayer();
    if (me && member.value == me->GetID()) return;
    WorldChange::SetZoneChange(false);
    std::wstring name;
    if (!party.GetPartyUserName(member.value, &name)) name.clear();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (box) box->CloseCurrentMessageBox();
    if (member.value == party.GetPartyLeaderID()) {
        if (box) box->ShowMessageBox(kConsentLeaderWithdrewBox, kConsentLeaderWithdrewBox, [](int) {}, name.c_str());
    } else if (party.IsPartyLeader()) {
        if (box) box->ShowMessageBox(kConsentMemberRefusedBox, kConsentMemberRefusedBox, [](int) {}, name.c_str());
    } else if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
        chat->AddSystemMessageArgs(kConsentMemberRefusedLine, {name.c_str()});
    }
    CDebugLog::ShowLog(2, "%s", kName);
}
