// The play scene's party messages (main 18, subs 1 to 18): invitations and
// their answers, the whole party, a member added, updated, its hit points,
// the leader, a member leaving, the party deleted. The roster is CParty's;
// the party events go to the chat window as system lines (skipped while the
// window is missing). Each handler reads its body whole or applies nothing
// (one log line).
#include "PacketHandler/PartyPacketHandler.h"

#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Dialog/Party/PartySupporterDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Texts of the party lines.
enum : std::uint32_t {
    // The enum's fixed type is that of the textId parameter of the two line helpers, so the ids
    // pass to them without a cast.
    kPartyTextCancelled = 31004,
    kPartyTextDeleted = 31009,
    kPartyTextMemberJoined = 31014,
    kPartyTextJoined = 31015,
    kPartyTextMemberKicked = 31016,
    kPartyTextKicked = 31017,
    kPartyTextMemberLeft = 31018,
    kPartyTextLeft = 31019,
    kPartyTextNewLeader = 31020,
    kPartyTextLeadHandedOver = 31021,
    kPartyTextFormed = 31138,
    kPartyTextInviteFailed = 53016,
};
constexpr int kPartyInviteHelpEntry = 20;
// Sent when a whole roster arrives with partyByteA 1 or 2 and the player had no party before; the
// next one goes out for each added member.
constexpr int kAutoWordPartyFormed = 0;
constexpr int kAutoWordPartyJoined = 1;
// Compared with the kept members plus the local player: three others give 3 + 1 = 4 and the
// applicants stay, a fourth gives 5 and they are cleared.
constexpr int kPartyFullMembers = 4;  // a leader's party above this takes no applicants

// Looked up afresh for each line, so no handler holds a chat pointer across messages; null while
// the window is missing.
ChattingDialog_cl* PartyChat() { return FindInGameDialog<ChattingDialog_cl>(); }

void PartyChatLine(std::uint32_t textId) {
    if (ChattingDialog_cl* chat = PartyChat()) chat->AddSystemMessageArgs(textId, {});
}

// The one argument is a raw pointer into text, valid only as long as the caller's string; a
// temporary such as the result of PartyNameOf lives until this call has returned.
void PartyChatLineWith(std::uint32_t textId, const std::wstring& text) {
    if (ChattingDialog_cl* chat = PartyChat()) chat->AddSystemMessageArgs(textId, {text.c_str()});
}

// The member's name as the party keeps it; empty when it is unknown.
std::wstring PartyNameOf(std::uint32_t id) {
    std::wstring name;
    // The clear makes the result empty on failure whatever the lookup may have written into name
    // by then.
    if (!CParty::GetInstance().GetPartyUserName(id, &name)) name.clear();
    return name;
}

CQMSocket& PartySocket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace

// Called from the invitation box's callback, after the handler has returned, so it works from the
// invitation alone and needs nothing else from the packet.
bool PartyInviteAnswer(const STPartyInviteInfo& invite, int button) {
    switch (button) {
    case 0:
        // The answer carries nameA back together with the inviter's id, while the box shows the
        // player nameB; the two names are not interchangeable.
        PartySocket().send_eSUB_CMD_PARTY_ACCEPT(invite.inviterId, invite.nameA.c_str());
        return true;
    case 1:
        PartySocket().send_eSUB_CMD_PARTY_CANCEL(invite.inviterId, invite.nameA.c_str(), 0);
        return true;
    default:
        return false;
    }
}

// Ends in one of three ways for a real invitation: ignored when it is the player's own, left to
// the box whose button sends the answer, or declined at once by the last line.
void PlayScene::receive_eSUB_CMD_PARTY_INVITE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_INVITE";
    STPartyInviteInfo invite;
    if (!HandlerBody::Read(packet, invite, kName)) return;
    if (invite.resultTextId > 0) {
        if (ChattingDialog_cl* chat = PartyChat()) {
            chat->AddSystemMessageArgs(static_cast<std::uint32_t>(invite.resultTextId), {});
            return;
        }
    }
    const bool me = LocalPlayer::Exists();
    // An invitation carrying the player's own id is dropped without an answer. The id is read only
    // once the local player is known to exist.
    if (me && invite.inviterId == LocalPlayer::GetID()) return;

    // Stays 0 for a blocked inviter, a refusal by the options and a box that could not be shown,
    // which is the same reason a click on decline sends; only the busy case changes it.
    std::uint32_t reason = 0;
    // Either test is enough: an inviter on the block list, or options that do not accept this
    // inviter. No box appears in both cases, and the decline below is sent silently.
    const bool refused = CCommunityManager::GetInstance().FindBlock(invite.inviterId) != nullptr ||
                         !COptionManager::GetInstance().AcceptsPartyInviteFrom(static_cast<int>(invite.inviterId));
    if (!refused) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        // A blocking box already on screen is not replaced; the inviter gets kPartyBusyReason
        // instead.
        if (box && box->IsBlockingBoxOpen()) {
            reason = kPartyBusyReason;
        } else {
            CHelperManager::GetInstance().SetHelperDone(kPartyInviteHelpEntry);
            // The callback runs when a button is pressed, long after the local invite is gone, so
            // it captures its own copy by value. A reference here would dangle.
            const STPartyInviteInfo held = invite;
            // Once the box is up the handler returns without sending anything, since the button's
            // callback sends the answer; falling through to the decline would answer the same
            // invitation twice.
            if (box && box->ShowMessageBoxEx(
                           kPartyInviteBoxId, [held](int button) { (void)PartyInviteAnswer(held, button); },
                           invite.nameB.c_str(), nullptr, 1, 0.0f, false)) {
                CDebugLog::ShowLog(2, "%s", kName);
                return;
            }
            // The invitation cannot be put to the player: declined at once
            // rather than left unanswered.
            CDebugLog::ShowLog(1, "%s>> invitation box %d not shown, declined", kName, kPartyInviteBoxId);
        }
    }
    // Reached when the invitation was refused (reason 0), when a blocking box was open (53028) and
    // when the box failed to show (0).
    PartySocket().send_eSUB_CMD_PARTY_CANCEL(invite.inviterId, invite.nameA.c_str(), reason);
}

void PlayScene::receive_eSUB_CMD_PARTY_ACCEPT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_ACCEPT";
    STValueBody<std::uint64_t> body;  // a value, then the result
    if (!HandlerBody::Read(packet, body, kName)) return;
    // The result is the upper half of the 64-bit value. For 0x0000000500000001 the shift leaves 5,
    // which is positive and prints the line; an upper half of 0xFFFFFFFF becomes -1 and prints
    // nothing. The lower half is not used.
    const auto result = static_cast<std::int32_t>(body.value >> 32);
    if (result > 0) PartyChatLine(kPartyTextInviteFailed);
}

void PlayScene::receive_eSUB_CMD_PARTY_CANCEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_CANCEL";
    STPartyCancelInfo cancel;
    if (!HandlerBody::Read(packet, cancel, kName)) return;
    // A text chosen by the server wins; 0 falls back to 31004. The name is passed as the argument
    // in both cases.
    PartyChatLineWith(cancel.textId != 0 ? cancel.textId : kPartyTextCancelled, cancel.name);
}

// Replaces the whole party rather than merging: the old roster is dropped, the new one built from
// the message, and only then are the windows and the chat brought into line with it.
void PlayScene::receive_eSUB_CMD_PARTY_USER_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_USER_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyInfo info;  // setting, leader, a value, result, matched, members
    if (!HandlerBody::Read(packet, info, kName)) return;
    CParty& party = CParty::GetInstance();
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // Must be read before the roster is replaced; afterwards the answer would describe the new
    // party and the check for the auto word further down would lose its meaning.
    const bool wasSolo = !party.IsParty();
    // Clearing first keeps members who are absent from the new list from surviving in the roster.
    // The party and leader ids are set after it, so that the clearing cannot undo them.
    party.DeleteParty();
    party.SetPartyID(info.partyValueA);
    // Cleared for every roster and set again below only when partyByteB is 1, so a matched flag
    // from an earlier party does not carry over.
    search.SetMatchedParty(false);
    for (const STPartyMemberInfo& member : info.members) party.AddPartyUser(member);
    party.SetPartyLeaderID(info.partyValueB);
    // One refresh after the ids and all members are in place, so the frames are not drawn from a
    // half-built party.
    party.RefreshPartyUI();
    // May be null; each window lookup below tests it again, and the roster, the request and the
    // chat lines do not depend on it.
    InGamePanel_cl* panel = GetInGamePanel();
    // In a party the menu over another player offers no invitation.
    if (auto* menu = panel ? panel->GetDialogAs<QuillmarchContextMenu_cl>(QuillmarchContextMenu_cl::kWindowIndex)
                           : nullptr)
        menu->RemoveItem(QuillmarchContextMenu_cl::kPartyInviteEntry);
    // Only a party made by the matching takes this branch; any other value leaves the entrance
    // windows as they are.
    if (info.partyByteB == 1) {
        search.SetMatchedParty(true);
        // The matched party goes in: the entrances and the matching pop-up close.
        if (auto* maze = panel ? panel->GetDialogAs<MazeEnterUI_cl>(MazeEnterUI_cl::kWindowIndex) : nullptr;
            maze && maze->IsOpenUI())
            maze->SetOpenUI(false);
        if (auto* raid = panel ? panel->GetDialogAs<CasualRaidEnterUI_cl>(CasualRaidEnterUI_cl::kWindowIndex) : nullptr;
            raid && raid->IsOpenUI())
            raid->CloseUI();
        // Toggle flips the window, so it is called only while the window is open; on a closed one
        // it would open it.
        if (auto* matching =
                panel ? panel->GetDialogAs<PartyAutoSearchDialog_cl>(PartyAutoSearchDialog_cl::kWindowIndex) : nullptr;
            matching && matching->IsOpen())
            panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
    }
    // Value 0 prints nothing and asks the server for the applicants to the recruit; 1 prints 31138
    // and 2 prints 31015. Other values only update the roster.
    switch (info.partyByteA) {
    case 0:
        PartySocket().send_eSUB_CMD_PARTY_RECRUIT_APPLY_LIST();
        break;
    case 1:
    case 2:
        PartyChatLine(info.partyByteA == 1 ? kPartyTextFormed : kPartyTextJoined);
        // A new roster for a player who already had a party does not send the auto word again.
        if (wasSolo) COptionManager::GetInstance().SendAutoWordMessage(kAutoWordPartyFormed);
        break;
    default:
        break;
    }
    if (auto* board = panel ? panel->GetDialogAs<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex) : nullptr;
        board && board->IsOpen())
        board->RefreshMyRecruitState();
}

// Adds one member to the existing roster, without the clearing that the whole-party message does.
void PlayScene::receive_eSUB_CMD_PARTY_ADD_MEMBER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_ADD_MEMBER";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyMemberInfo member;
    if (!HandlerBody::Read(packet, member, kName)) return;
    const bool me = LocalPlayer::Exists();
    // Without a local player the member is not added at all, although the body was read.
    if (!me) return;
    CParty& party = CParty::GetInstance();
    party.AddPartyUser(member);
    party.RefreshPartyUI();
    // The count with the local player, whose own record the party does not keep.
    if (party.IsPartyLeader() && party.GetPartyMemberCount() + 1 > kPartyFullMembers) {
        // The stored applicants go first and the button is updated after them, so it is worked out
        // from the emptied list.
        CPartySearchManager::GetInstance().ClearApplicants(true);
        CPartySearchManager::GetInstance().UpdatePartyFindButton();
    }
    // Sent for every added member, including when the record is the local player's own.
    COptionManager::GetInstance().SendAutoWordMessage(kAutoWordPartyJoined);
    // The name in the other case comes straight from the record just received, so no roster lookup
    // is needed.
    if (member.characterId == LocalPlayer::GetID())
        PartyChatLine(kPartyTextJoined);
    else
        PartyChatLineWith(kPartyTextMemberJoined, member.name);
}

void PlayScene::receive_eSUB_CMD_PARTY_UPDATE_MEMBER_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_INFO";
    STPartyMemberUpdate update;
    if (!HandlerBody::Read(packet, update, kName)) return;
    CParty::GetInstance().UpdatePartyMember(update.member);
    // Logged after the update, so this line appears only for a body that was read whole; handlers
    // that log on entry also show it for a failed one.
    CDebugLog::ShowLog(2, "%s", kName);
}

void PlayScene::receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP";
    STThreeU32 hp;  // member, hit points, maximum
    if (!HandlerBody::Read(packet, hp, kName)) return;
    // The hit points are reinterpreted as signed, so 0xFFFFFFFF arrives as -1, while the maximum
    // stays unsigned.
    CParty::GetInstance().UpdateMemberHp(hp.values[0], static_cast<std::int32_t>(hp.values[1]), hp.values[2]);
    CDebugLog::ShowLog(2, "%s", kName);
}

void PlayScene::receive_eSUB_CMD_PARTY_CHANGE_MASTER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_CHANGE_MASTER";
    STValueBody<std::uint32_t> leader;
    if (!HandlerBody::Read(packet, leader, kName)) return;
    CParty& party = CParty::GetInstance();
    // Taken before the change, because the line for a player who becomes leader names the one who
    // held the lead until now.
    const std::uint32_t oldLeader = party.GetPartyLeaderID();
    party.ChangePartyLeader(leader.value);
    // Asked after the change, so it tells whether the local player leads now; the rest of the
    // handler branches on it.
    const bool myLead = party.IsPartyLeader();
    // The new leader's client runs the maze's monsters.
    if (g_bInMaze && myLead && g_pObjectMng) g_pObjectMng->EnableAllMonsterAi();
    if (myLead)
        PartyChatLineWith(kPartyTextLeadHandedOver, PartyNameOf(oldLeader));
    else
        PartyChatLineWith(kPartyTextNewLeader, PartyNameOf(leader.value));
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        CPartySearchManager& search = CPartySearchManager::GetInstance();
        // A player who does not lead has no running recruit of the party, so the values are zeroed
        // before the board refreshes its remaining time.
        if (!myLead) search.SetRecruitValues(0, 0);
        if (auto* board = panel->GetDialogAs<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex);
            board && board->IsOpen())
            board->UpdateRecruitRemainTime();
        if (auto* applicants = panel->GetDialogAs<PartySupporterDialog_cl>(PartySupporterDialog_cl::kWindowIndex);
            applicants && !myLead)
            applicants->ClearApplicants();
        // The applicants belonged to the recruit under the old leader and are dropped whoever
        // leads now; the button update follows so that it sees the empty list.
        search.ClearApplicants(false);
        search.UpdatePartyFindButton();
    }
    CDebugLog::ShowLog(2, "%s", kName);
}

// Two separate paths: when the local player left, the whole party is dissolved on this client;
// when another member left, only that member and their helpers go.
void PlayScene::receive_eSUB_CMD_PARTY_LEAVE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_LEAVE";
    CDebugLog::ShowLog(2, "%s", kName);
    STTwoIdsAndByte leave;  // a value, the member who left, kicked
    if (!HandlerBody::Read(packet, leave, kName)) return;
    CParty& party = CParty::GetInstance();
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // Looked up before anything is removed; after DeletePartyUser the id would no longer be found
    // and the line would carry an empty name.
    const std::wstring name = PartyNameOf(leave.second);
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    const bool me = LocalPlayer::Exists();
    if (me && leave.second == LocalPlayer::GetID()) {
        // The other members' helpers go with the party; the own ones stay out
        // and come back into the roster with the party's deletion.
        helpers.RemoveOtherOwnersHelpers(leave.second);
        // Leaving means the end of the party for this client, so everything tied to it is reset
        // with it: the roster, the matched flag, the applicants and the finder button.
        party.DeleteParty();
        search.SetMatchedParty(false);
        // A nonzero byte means kicked, here and in the line about another member below.
        PartyChatLine(leave.value != 0 ? kPartyTextKicked : kPartyTextLeft);
        search.ClearApplicants(true);
        search.UpdatePartyFindButton();
        party.RefreshPartyUI();
        return;
    }
    helpers.RemoveOwnerHelpers(leave.second);
    party.DeletePartyUser(leave.second);
    PartyChatLineWith(leave.value != 0 ? kPartyTextMemberKicked : kPartyTextMemberLeft, name);
    // Comes last, so the frames are redrawn without the departed member.
    party.RefreshPartyUI();
}

void PlayScene::receive_eSUB_CMD_PARTY_DELETE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_DELETE";
    STPartyMemberInfo unused;
    // No field is used, but the read still decides: a body that does not parse leaves the party
    // standing.
    if (!HandlerBody::Read(packet, unused, kName)) return;
    CParty::GetInstance().DeleteParty();
    PartyChatLine(kPartyTextDeleted);
    CPartySearchManager::GetInstance().SetMatchedParty(false);
    // DeleteParty has already emptied and closed the party frames (with
    // their party-finder button).
    CDebugLog::ShowLog(2, "%s", kName);
}
