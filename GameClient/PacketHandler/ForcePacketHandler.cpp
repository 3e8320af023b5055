// The play scene's force messages (main 46): invitations and their answers,
// the whole force, members joining, changing, leaving and losing hit points,
// the master change, the auto-matching with its ready check and the return
// notice. The force's state is CForceMgr's; the force lines go to the chat
// window as system lines (skipped while it is missing). Each handler reads
// its body whole or applies nothing (one log line).
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PacketHandler/ForcePacketHandler.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldFlags.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Texts of the force lines.
enum : std::uint32_t {
    // The fallback for a cancel notice that brings no text id of its own.
    kForceTextCancelled = 31004,
    kForceTextAcceptFailed = 53115,
    kForceTextDisbanded = 60221,
    // From here to 60231 the texts come in pairs: the one about another member takes that member's
    // name, the one about the player takes no argument. Both master texts take a name.
    kForceTextMemberJoined = 60226,
    kForceTextJoined = 60227,
    kForceTextMemberKicked = 60228,
    kForceTextKicked = 60229,
    kForceTextMemberLeft = 60230,
    kForceTextLeft = 60231,
    kForceTextNewMaster = 60232,
    kForceTextMasterHandedOver = 60233,
    kForceTextFormed = 60265,
};
constexpr int kForceInviteHelpEntry = 21;
constexpr int kAutoWordForceFormed = 0;
constexpr int kAutoWordForceJoined = 1;
// In seconds: the countdown the matching window starts with when a match is found.
constexpr int kForceMatchingReadyTime = 10;

ChattingDialog_cl* ForceChat() { return FindInGameDialog<ChattingDialog_cl>(); }

// For texts without arguments; an empty argument list is passed.
void ForceChatLine(std::uint32_t textId) {
    if (ChattingDialog_cl* chat = ForceChat()) chat->AddSystemMessageArgs(textId, {});
}

// Fills the text's one argument. The pointer is into the caller's string, which lives until this
// call returns.
void ForceChatLineWith(std::uint32_t textId, const std::wstring& text) {
    if (ChattingDialog_cl* chat = ForceChat()) chat->AddSystemMessageArgs(textId, {text.c_str()});
}

CQMSocket& ForceSocket() { return CPacketParser::GetInstance().GetSocket(); }

ForceAutoMatchingDialog_cl* Matching() {
    return InGameWindows::Dialog<ForceAutoMatchingDialog_cl>(ForceAutoMatchingDialog_cl::kWindowIndex);
}

// The panel call used here is a toggle, so the open check is essential: without it, closing an
// already closed window would open it.
void CloseMatchingIfOpen() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (ForceAutoMatchingDialog_cl* matching = Matching(); panel && matching && matching->IsOpen())
        panel->Toggle(ForceAutoMatchingDialog_cl::kWindowIndex, nullptr);
}

MessageBoxDialog_cl* Boxes() { return UIManager::GetInstance().GetMessageBox(); }

}  // namespace

// Has external linkage, unlike the helpers above, so it can be called from other files. Button 0
// accepts, button 1 declines with reason 0, and another value sends nothing and returns false.
bool ForceInviteAnswer(const STPartyInviteInfo& invite, int button) {
    switch (button) {
    case 0:
        ForceSocket().send_eSUB_CMD_FORCE_ACCEPT(invite.inviterId, invite.nameA.c_str());
        return true;
    case 1:
        ForceSocket().send_eSUB_CMD_FORCE_CANCEL(invite.inviterId, invite.nameA.c_str(), 0);
        return true;
    default:
        return false;
    }
}

void PlayScene::receive_eSUB_CMD_FORCE_INVITE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FORCE_INVITE";
    STPartyInviteInfo invite;
    if (!HandlerBody::Read(packet, invite, kName)) return;
    // With a text id the message is a notice, not an invitation: its line goes to the chat and no
    // answer is sent.
    if (invite.resultTextId != 0) {
        ForceChatLine(static_cast<std::uint32_t>(invite.resultTextId));
        return;
    }
    const bool me = LocalPlayer::Exists();
    // Without a local player, or when the inviter is the player, the message ends here and no
    // reply goes out.
    if (!me || invite.inviterId == LocalPlayer::GetID()) return;
    // A blocked inviter, or one the options turn away, gets the same decline with reason 0 as a
    // press of button 1. The player sees nothing of it.
    if (CCommunityManager::GetInstance().FindBlock(invite.inviterId) ||
        !COptionManager::GetInstance().AcceptsPartyInviteFrom(static_cast<int>(invite.inviterId))) {
        ForceSocket().send_eSUB_CMD_FORCE_CANCEL(invite.inviterId, invite.nameA.c_str(), 0);
        return;
    }
    // An open blocking box means a decline with the busy reason, so the inviter's side can tell it
    // from a refusal. A missing box passes this test and ends in the decline at the bottom.
    MessageBoxDialog_cl* box = Boxes();
    if (box && box->IsBlockingBoxOpen()) {
        ForceSocket().send_eSUB_CMD_FORCE_CANCEL(invite.inviterId, invite.nameA.c_str(), kForceBusyReason);
        return;
    }
    // Placed after all the filters, so the help entry counts as done only for an invitation that
    // is about to be shown.
    CHelperManager::GetInstance().SetHelperDone(kForceInviteHelpEntry);
    // The box answers after this handler has returned and its locals are gone, so the callback
    // carries its own copy of the invitation.
    const STPartyInviteInfo held = invite;
    // nameB is the name shown to the player, while nameA is the one sent back in the answers. A
    // missing box or a false return leads to the decline below.
    if (box && box->ShowMessageBoxEx(
                   kForceInviteBoxId, [held](int button) { (void)ForceInviteAnswer(held, button); },
                   invite.nameB.c_str(), nullptr, 1, 0.0f, false)) {
        CDebugLog::ShowLog(2, "%s", kName);
        return;
    }
    // The invitation cannot be put to the player: declined at once rather
    // than left unanswered.
    CDebugLog::ShowLog(1, "%s>> invitation box %d not shown, declined", kName, kForceInviteBoxId);
    ForceSocket().send_eSUB_CMD_FORCE_CANCEL(invite.inviterId, invite.nameA.c_str(), 0);
}

void PlayScene::receive_eSUB_CMD_FORCE_ACCEPT(XPacket& packet) {
    STTwoU32 answer;  // id, result
    if (!HandlerBody::Read(packet, answer, "receive_eSUB_CMD_FORCE_ACCEPT")) return;
    // A result of 0 needs nothing here: the force itself arrives with the force info message,
    // which fills the manager.
    if (answer.second != 0) ForceChatLine(kForceTextAcceptFailed);
}

void PlayScene::receive_eSUB_CMD_FORCE_CHANGE_MASTER(XPacket& packet) {
    STOneU32 master;
    if (!HandlerBody::Read(packet, master, "receive_eSUB_CMD_FORCE_CHANGE_MASTER")) return;
    CForceMgr& force = CForceMgr::GetInstance();
    // Read before SetMaster replaces it; the handed-over line below needs the former master's
    // name.
    const std::uint32_t oldMaster = force.GetMasterID();
    // When SetMaster returns false, the id is still stored, so the manager knows the master either
    // way.
    if (!force.SetMaster(master.value)) force.StoreMasterId(master.value);
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    const bool mine = master.value == LocalPlayer::GetID();
    // In a maze every player's marks follow the new master.
    if (mine && g_bInMaze && g_pObjectMng)
        for (CPlayer* player : g_pObjectMng->GetPlayers())
            if (player) {
                // Runs after the manager has the new master, so the name plates and marks are not
                // redrawn from the old state.
                player->UpdateNamePlate();
                player->UpdateHeadUpEnemyMark();
            }
    if (!ForceChat()) return;
    std::wstring name;
    // The line names the other side: the former master when the player takes over, otherwise the
    // new one. If that member's name is not found, no line is written.
    if (!force.GetMemberName(mine ? oldMaster : master.value, &name)) return;
    ForceChatLineWith(mine ? kForceTextMasterHandedOver : kForceTextNewMaster, name);
}

void PlayScene::receive_eSUB_CMD_FORCE_LEAVE(XPacket& packet) {
    STTwoIdsAndByte leave;  // a value, the member, kicked
    if (!HandlerBody::Read(packet, leave, "receive_eSUB_CMD_FORCE_LEAVE")) return;
    CForceMgr& force = CForceMgr::GetInstance();
    const ForceMemberInfo* member = force.FindMember(leave.second);
    // A leave for someone the manager does not list changes nothing and writes no line.
    if (!member || !g_pObjectMng) return;
    // Only 1 means kicked; every other value is reported as a normal leave.
    const bool kicked = leave.value == 1;
    const bool me = LocalPlayer::Exists();
    // The force steps run whether or not the windows are there; only the
    // lines need the chat window.
    if (me && leave.second == LocalPlayer::GetID()) {
        // When the player is the one who leaves, the whole force state is dropped instead of a
        // single member.
        ForceChatLine(kicked ? kForceTextKicked : kForceTextLeft);
        force.OnLeaveForce();
        return;
    }
    // The line comes before the deletion because member was handed out by the manager, and its
    // name must not be read once the entry is gone.
    ForceChatLineWith(kicked ? kForceTextMemberKicked : kForceTextMemberLeft, member->name);
    force.DeleteMember(leave.second);
}

void PlayScene::receive_eSUB_CMD_FORCE_MEMBER_UPDATE(XPacket& packet) {
    STPartyMemberUpdate update;
    if (!HandlerBody::Read(packet, update, "receive_eSUB_CMD_FORCE_MEMBER_UPDATE")) return;
    // Updated first: the window is given only the character id, not the new data.
    CForceMgr::GetInstance().UpdateMember(update.member);
    if (ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>(ForceDialog_cl::kWindowIndex))
        window->RefreshMember(update.member.characterId);
}

void PlayScene::receive_eSUB_CMD_FORCE_DISBAND(XPacket& packet) {
    STPartyMemberInfo unused;
    // The fields are not used, but the body must still read correctly; otherwise the force is not
    // dissolved.
    if (!HandlerBody::Read(packet, unused, "receive_eSUB_CMD_FORCE_DISBAND")) return;
    CForceMgr::GetInstance().OnLeaveForce();
    ForceChatLine(kForceTextDisbanded);
}

void PlayScene::receive_eSUB_CMD_FORCE_CANCEL(XPacket& packet) {
    STPartyCancelInfo notice;
    if (!HandlerBody::Read(packet, notice, "receive_eSUB_CMD_FORCE_CANCEL")) return;
    // The notice's own text id wins and 31004 stands in for a 0. The name is the argument in both
    // cases.
    ForceChatLineWith(notice.textId != 0 ? notice.textId : kForceTextCancelled, notice.name);
}

void PlayScene::receive_eSUB_CMD_FORCE_INFO(XPacket& packet) {
    STPartyInfo info;  // force id, master, a value, join kind, maze move, members
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_FORCE_INFO")) return;
    CForceMgr& force = CForceMgr::GetInstance();
    // Must be read before SetForceInfo, which brings in the new force id. It decides at the end
    // whether the automatic message is sent.
    const bool wasOutside = force.GetForceId() == 0;
    // Each force info starts by withdrawing an announced maze move; the flag is set again below
    // when partyByteB is 1.
    force.SetMazeMovePending(false);
    force.SetForceInfo(info);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // In a force the menu over another player offers no force invitation.
    if (auto* menu = panel->GetDialogAs<QuillmarchContextMenu_cl>(QuillmarchContextMenu_cl::kWindowIndex))
        menu->RemoveItem(QuillmarchContextMenu_cl::kForceInviteEntry);
    if (info.partyByteB == 1) {
        // Remembered for the return notice, which acts only while this flag is set. The entry
        // windows and the matching window are then closed if open.
        force.SetMazeMovePending(true);
        if (auto* maze = panel->GetDialogAs<MazeEnterUI_cl>(MazeEnterUI_cl::kWindowIndex); maze && maze->IsOpenUI())
            maze->SetOpenUI(false);
        if (auto* raid = panel->GetDialogAs<CasualRaidEnterUI_cl>(CasualRaidEnterUI_cl::kWindowIndex);
            raid && raid->IsOpenUI())
            raid->CloseUI();
        CloseMatchingIfOpen();
    }
    // Kind 1 is a force just formed and kind 2 one that was joined. With other kinds the data are
    // already applied and nothing is announced.
    if (info.partyByteA != 1 && info.partyByteA != 2) return;
    ForceChatLine(info.partyByteA == 1 ? kForceTextFormed : kForceTextJoined);
    // Sent only on the way from no force into one, so a repeated info does not send it again. Both
    // kinds use the same message number.
    if (wasOutside) PlaySceneServices::Get().SendAutoWordMessage(kAutoWordForceFormed);
}

void PlayScene::receive_eSUB_CMD_FORCE_MEMBER_ADD(XPacket& packet) {
    STPartyMemberInfo member;
    if (!HandlerBody::Read(packet, member, "receive_eSUB_CMD_FORCE_MEMBER_ADD")) return;
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    // The manager gets the member before the lines are chosen, including when the new member is
    // the player.
    CForceMgr::GetInstance().AddMember(member, true);
    if (member.characterId == LocalPlayer::GetID())
        ForceChatLine(kForceTextJoined);
    else
        ForceChatLineWith(kForceTextMemberJoined, member.name);
    // Sent for the player's own joining and for another member's alike.
    PlaySceneServices::Get().SendAutoWordMessage(kAutoWordForceJoined);
}

void PlayScene::receive_eSUB_CMD_FORCE_MEMBER_HP(XPacket& packet) {
    STThreeU32 hp;  // member, hit points, maximum
    if (!HandlerBody::Read(packet, hp, "receive_eSUB_CMD_FORCE_MEMBER_HP")) return;
    // No window is refreshed from this handler, unlike the member update above.
    CForceMgr::GetInstance().UpdateMemberHp(hp.values[0], hp.values[1], hp.values[2]);
}

void PlayScene::receive_eSUB_CMD_FORCE_MATCHING_ENTER(XPacket& packet) {
    STForceMatchingEnter matching;
    if (!HandlerBody::Read(packet, matching, "receive_eSUB_CMD_FORCE_MATCHING_ENTER")) return;
    InGamePanel_cl* panel = GetInGamePanel();
    ForceAutoMatchingDialog_cl* window = Matching();
    if (!panel || !window) return;
    window->SetMatchingInfo(matching);
    window->SetMatchingState(1);
    // Toggled only when closed, since a second enter message would otherwise shut the window. The
    // info and state are set beforehand, so it opens with current content.
    if (!window->IsOpen()) panel->Toggle(ForceAutoMatchingDialog_cl::kWindowIndex, nullptr);
}

void PlayScene::receive_eSUB_CMD_FORCE_MATCHING_EXIT(XPacket& packet) {
    STIdBytePair exit;  // member, reason
    if (!HandlerBody::Read(packet, exit, "receive_eSUB_CMD_FORCE_MATCHING_EXIT")) return;
    ForceAutoMatchingDialog_cl* window = Matching();
    if (!g_pObjectMng || !window) return;
    // The player is taken off the list for every reason, before it is decided whether the whole
    // matching has ended.
    window->RemovePlayer(exit.id);
    // Indexed by the reason: 1 gives 60258 and 4 gives 53154. Slot 0 only fills the place, as
    // reason 0 shows no box, and the range test below keeps the index inside the array.
    static constexpr int kExitBoxes[] = {0, 60258, 53155, 60284, 53154};
    bool ended = false;
    if (exit.value >= 1 && exit.value <= 4) {
        if (MessageBoxDialog_cl* box = Boxes())
            box->ShowMessageBox(kExitBoxes[exit.value], kExitBoxes[exit.value], [](int) {});
        // Reasons 1 to 4 end the matching whichever member the message names.
        ended = true;
    } else if (exit.value == 0) {
        // Reason 0 is one member going: it ends the matching only if that member is the player,
        // otherwise the window stays open for the rest.
        ended = exit.id == g_pObjectMng->GetMyPlayerID();
    }
    if (!ended) return;
    // State 0 is set before closing; entering sets 1 and a found match sets 2.
    window->SetMatchingState(0);
    CloseMatchingIfOpen();
}

void PlayScene::receive_eSUB_CMD_FORCE_MATCHING_CHECK(XPacket& packet) {
    (void)packet;
    ForceAutoMatchingDialog_cl* window = Matching();
    if (!window) return;
    // The message's body is not read. The countdown is set to zero before the ready question is
    // put, and without the matching window the question is not asked at all.
    window->SetRemainTime(0.0f);
    if (MessageBoxDialog_cl* box = Boxes())
        box->ShowMessageBoxEx(
            kForceMatchingCheckBoxId, CommunityAnswers::ForBox(CommunityAnswers::ForceMatchingCheck()), nullptr, nullptr,
            -1, 0.0f, false);
}

void PlayScene::receive_eSUB_CMD_FORCE_MATCHING_STATUS(XPacket& packet) {
    STTwoU32 status;  // remaining seconds, rematch count
    if (!HandlerBody::Read(packet, status, "receive_eSUB_CMD_FORCE_MATCHING_STATUS")) return;
    ForceAutoMatchingDialog_cl* window = Matching();
    if (!window) return;
    // The seconds arrive as an integer and the window takes a float: 90 becomes 90.0.
    window->SetRemainTime(static_cast<float>(status.first));
    window->SetRematchCount(static_cast<int>(status.second));
}

void PlayScene::receive_eSUB_CMD_FORCE_MATCHING_FOUND(XPacket& packet) {
    STOneU32 found;
    if (!HandlerBody::Read(packet, found, "receive_eSUB_CMD_FORCE_MATCHING_FOUND")) return;
    ForceAutoMatchingDialog_cl* window = Matching();
    if (!window) return;
    window->SetMatchedValue(found.value);
    // The found state comes with a fresh 10-second countdown, replacing the time from the last
    // status message, and with cancelling switched off.
    window->SetMatchingState(2);
    window->SetRemainTime(static_cast<float>(kForceMatchingReadyTime));
    window->SetCancelEnabled(false);
}

void PlayScene::receive_eSUB_CMD_FORCE_RETURN_NOTICE(XPacket& packet) {
    (void)packet;
    CForceMgr& force = CForceMgr::GetInstance();
    // The notice counts only after a force info that announced a maze move; at other times it is
    // ignored.
    if (!force.IsMazeMovePending()) return;
    // The pending move becomes a pending return. As the first flag is cleared, a second notice
    // does nothing until another force info sets it again.
    force.SetReturnPending(true);
    force.SetMazeMovePending(false);
}
