// The friend answers (main 25): the community lists follow the server, with
// the invitation box, the chat lines of new, removed, blocked and logged-in
// friends and the community window's refresh and alarm.
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/AddFriendDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace FriendAnswers {

// Message ids of the community's boxes and chat lines. A box constant is passed to ShowMessageBox
// twice, as its first and second argument; a text constant goes through FormatUITextW, which fills
// in a character's name.
constexpr int kInvitationBox = 2124;
constexpr std::uint32_t kBecameFriendsText = 2125;
constexpr std::uint32_t kRemovedText = 2127;
constexpr std::uint32_t kBlockedText = 2128;
constexpr std::uint32_t kUnblockedText = 2129;
constexpr std::uint32_t kLoggedInText = 8408;
// Accept answers that are themselves the id of the text to show, without a name. Any other
// positive answer is shown as kAcceptNamedText.
constexpr std::uint32_t kAcceptPlainTexts[] = {55103, 55114};
constexpr std::uint32_t kAcceptNamedText = 55107;
constexpr int kNoResultBox = 55104;
constexpr int kLoginAlarm = 13;

// Looked up anew on each call and null when there is no such dialog, so the result is tested
// before use and not kept.
ChattingDialog_cl* Chat() { return InGameWindows::Dialog<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex); }

// Writes one system line to the chat. Empty text is dropped unless evenEmpty is set, which only
// the login line does. Without a chat dialog the line is lost, not queued for later.
void Line(const std::wstring& text, bool evenEmpty = false) {
    if (text.empty() && !evenEmpty) return;
    if (ChattingDialog_cl* chat = Chat())
        chat->AddMessage(text, 0, nullptr, ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel,
                         nullptr, std::wstring(), 0, std::wstring());
}

// The formatter gets a raw pointer into name, so name has to stay alive and unchanged until the
// call returns.
void NamedLine(std::uint32_t textId, const std::wstring& name) { Line(FormatUITextW(textId, {name.c_str()})); }

CCommunityManager& Community() { return CCommunityManager::GetInstance(); }

MessageBoxDialog_cl* Boxes() { return UIManager::GetInstance().GetMessageBox(); }

}  // namespace FriendAnswers

void PlayScene::receive_eSUB_CMD_FRIEND_LOAD(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_LOAD";
    CDebugLog::ShowLog(2, "%s", kName);
    STFriendList list;
    // The body goes into a local first, so a failed read is logged and leaves the stored lists as
    // they were. The handlers below rely on the same early return.
    if (!HandlerBody::Read(packet, list, kName)) return;
    FriendAnswers::Community().LoadFriends(list.friends);
}

void PlayScene::receive_eSUB_CMD_FRIEND_LOAD_BLOCKLIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_LOAD_BLOCKLIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STBlockList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    FriendAnswers::Community().LoadBlockList(list.blocks);
}

void PlayScene::receive_eSUB_CMD_FRIEND_INVITE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_INVITE";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdName answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    // The id field carries a result code here, not a character. Read as signed, 0 and anything
    // from 0x80000000 up count as "nothing to show": 0xFFFFFFFF becomes -1 and ends at the next
    // line.
    const int code = static_cast<std::int32_t>(answer.id);
    if (code <= 0) return;
    // The server's code itself picks the box, so a new positive code needs no change here. The
    // null third argument means that no answer handler is attached.
    if (MessageBoxDialog_cl* box = FriendAnswers::Boxes()) box->ShowMessageBox(code, code, nullptr, answer.name.c_str());
}

void PlayScene::receive_eSUB_CMD_FRIEND_INVITE_REQ(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_INVITE_REQ";
    CDebugLog::ShowLog(2, "%s", kName);
    STFriendInvite invite;
    if (!HandlerBody::Read(packet, invite, kName)) return;
    // The id for the answer comes from the stored friend row, found by the inviter's name; the
    // result is null when the list holds no such row.
    const CommunityFriendInfo* record = FriendAnswers::Community().FindFriendByName(invite.inviterName);
    // With friend requests switched off the player sees no box: the invitation is answered at once
    // with a final argument of 0. That answer needs both the local player's id and the stored row;
    // if either is missing, nothing is sent, and the handler still ends here.
    if (!COptionManager::GetInstance().m_Game.friendRequestRecv) {
        if (const bool me = LocalPlayer::Exists(); me && record)
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_FRIEND_INVITE_ACCEPT(
                LocalPlayer::GetID(), record->characterId, invite.inviterName.c_str(), 0);
        return;
    }
    MessageBoxDialog_cl* box = FriendAnswers::Boxes();
    // A blocking box that is already open keeps its place: the invitation is neither shown nor
    // answered from here.
    if (!box || box->IsBlockingBoxOpen()) return;
    // The answer handler gets the character id and the name, not the record pointer, so it does
    // not depend on the row still being in the list when a button is pressed. An inviter without a
    // row is passed as id 0.
    box->ShowMessageBox(FriendAnswers::kInvitationBox, FriendAnswers::kInvitationBox,
                        CommunityAnswers::ForBox(
                            CommunityAnswers::FriendInvitation(record ? record->characterId : 0, invite.inviterName)),
                        invite.inviterName.c_str());
}

void PlayScene::receive_eSUB_CMD_FRIEND_INVITE_ACCEPT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_INVITE_ACCEPT";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdName answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    const int code = static_cast<std::int32_t>(answer.id);
    if (code <= 0) return;
    // For example, 55114 matches the table and prints text 55114 alone, while 55110 matches
    // nothing and falls through to text 55107 with the name.
    for (std::uint32_t plain : FriendAnswers::kAcceptPlainTexts)
        if (answer.id == plain) return FriendAnswers::Line(GetUITextW(plain));
    FriendAnswers::NamedLine(FriendAnswers::kAcceptNamedText, answer.name);
}

void PlayScene::receive_eSUB_CMD_FRIEND_ADD(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_ADD";
    CDebugLog::ShowLog(2, "%s", kName);
    STFriendInfo row;
    if (!HandlerBody::Read(packet, row, kName)) return;
    CCommunityManager& community = FriendAnswers::Community();
    // The result tells a new row from a repeated one and is needed below, after the refreshes, to
    // decide on the chat line.
    const bool added = community.AddFriend(row);
    // The closed window's refresh sets the community alarm to the waiting
    // requests, the new one among them: it is counted once, never again on
    // top, and a repeated answer for a listed id says nothing twice.
    community.RefreshCommunityWindow();
    // Runs after AddFriend so that the pruning works on a friend list that already holds the new
    // row.
    community.PruneRecommendList();
    if (CommunityDialog_cl* window = InGameWindows::Dialog<CommunityDialog_cl>(CCommunityManager::kCommunityWindow))
        if (window->IsOpen()) window->Refresh();
    // A row that arrives in another state, such as a pending request, prints nothing here; its
    // line comes from the update handler once the state turns from pending to friend.
    if (added && row.state == CommunityFriendInfo::kStateFriend)
        FriendAnswers::NamedLine(FriendAnswers::kBecameFriendsText, row.name);
}

void PlayScene::receive_eSUB_CMD_FRIEND_DELETE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_DELETE";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdBytePair deleted;
    if (!HandlerBody::Read(packet, deleted, kName)) return;
    CCommunityManager& community = FriendAnswers::Community();
    const CommunityFriendInfo* record = community.FindFriend(deleted.id);
    // An id that is not in the list ends here, without a chat line or a refresh.
    if (!record) return;
    // The line has to come before RemoveFriend, because record points at the stored row and its
    // name is read from there. It is printed only for a nonzero value byte and an established
    // friend; a pending request or a value of 0 is removed silently.
    if (deleted.value != 0 && record->state == CommunityFriendInfo::kStateFriend)
        FriendAnswers::NamedLine(FriendAnswers::kRemovedText, record->name);
    community.RemoveFriend(deleted.id);
    community.RefreshCommunityWindow();
}

void PlayScene::receive_eSUB_CMD_FRIEND_BLOCK_ADD(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_BLOCK_ADD";
    CDebugLog::ShowLog(2, "%s", kName);
    STBlockInfo block;
    if (!HandlerBody::Read(packet, block, kName)) return;
    CCommunityManager& community = FriendAnswers::Community();
    // The block is stored before the pruning and the refresh, so both work on the updated block
    // list.
    community.AddBlock(block);
    community.PruneRecommendList();
    community.RefreshCommunityWindow();
    FriendAnswers::NamedLine(FriendAnswers::kBlockedText, block.name);
}

void PlayScene::receive_eSUB_CMD_FRIEND_BLOCK_DEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_BLOCK_DEL";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdName unblocked;
    if (!HandlerBody::Read(packet, unblocked, kName)) return;
    // The name comes from the message, not from the block list, so the line does not depend on the
    // entry being found.
    FriendAnswers::NamedLine(FriendAnswers::kUnblockedText, unblocked.name);
    CCommunityManager& community = FriendAnswers::Community();
    community.RemoveBlock(unblocked.id, unblocked.name);
    community.RefreshCommunityWindow();
}

void PlayScene::receive_eSUB_CMD_FRIEND_UPDATE_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_UPDATE_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STFriendInfo row;
    if (!HandlerBody::Read(packet, row, kName)) return;
    CCommunityManager& community = FriendAnswers::Community();
    // The stored row is compared with the incoming one before UpdateFriend runs; afterwards the
    // old state and online value could no longer be told from the new ones. An id without a stored
    // row prints nothing, yet still goes on to UpdateFriend.
    if (const CommunityFriendInfo* stored = community.FindFriend(row.characterId)) {
        if (stored->state == CommunityFriendInfo::kStatePending && row.state == CommunityFriendInfo::kStateFriend)
            FriendAnswers::NamedLine(FriendAnswers::kBecameFriendsText, row.name);
        // Only the step from offline to online is announced: stored 0 and incoming 1 gives a line
        // and an alarm, stored 1 and incoming 1 gives neither. The option is inverted: 0 means
        // that login alarms are shown.
        if (stored->online == 0 && row.online != 0 && COptionManager::GetInstance().m_Game.loginAlarmFriend == 0) {
            // The true lets the line through even if the formatted text is empty, unlike the other
            // lines of these handlers.
            FriendAnswers::Line(FormatUITextW(FriendAnswers::kLoggedInText, {row.name.c_str()}), true);
            CGeneralMessageAlarmManager::GetInstance().AddAlarmWithText(FriendAnswers::kLoginAlarm, row.name.c_str(),
                                                                        true);
        }
    }
    community.UpdateFriend(row);
    community.RefreshCommunityWindow();
    // The force matching pop-up shows waiting players' photos.
    ForceAutoMatchingDialog_cl* matching =
        InGameWindows::Dialog<ForceAutoMatchingDialog_cl>(ForceAutoMatchingDialog_cl::kWindowIndex);
    // Not tied to the friend lookup above: the photo is passed on for any character id, but only
    // while the pop-up is open.
    if (matching && matching->IsOpen()) matching->UpdatePlayerPhoto(row.characterId, row.photoId);
}

void PlayScene::receive_eSUB_CMD_FRIEND_FIND(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_FIND";
    CDebugLog::ShowLog(2, "%s", kName);
    STFriendFindList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    // An empty result shows a box and returns before LoadSearchResults, so results stored by an
    // earlier search are not replaced and the add-friend window is not touched.
    if (list.results.empty()) {
        if (MessageBoxDialog_cl* box = FriendAnswers::Boxes())
            box->ShowMessageBox(FriendAnswers::kNoResultBox, FriendAnswers::kNoResultBox, nullptr);
        return;
    }
    // Must come before ShowFindResults, which takes no arguments and so depends on the results
    // already being stored.
    FriendAnswers::Community().LoadSearchResults(list.results);
    if (AddFriendDialog_cl* window = InGameWindows::Dialog<AddFriendDialog_cl>(AddFriendDialog_cl::kWindowIndex))
        window->ShowFindResults();
}

void PlayScene::receive_eSUB_CMD_FRIEND_RECRUIT_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_RECRUIT_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STFriendRecruitList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    // The rows are stored first, so that the refresh after them shows the new lists.
    FriendAnswers::Community().LoadRecruitLists(list.rows);
    FriendAnswers::Community().RefreshCommunityWindow();
}

void PlayScene::receive_eSUB_CMD_FRIEND_RECRUIT_ADD(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_RECRUIT_ADD";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdName ignored;
    // Only the arrival of a readable body counts: its id and name are not used, and the recruit
    // condition becomes 1. The delete handler mirrors this with 0.
    if (!HandlerBody::Read(packet, ignored, kName)) return;
    FriendAnswers::Community().SetRecruitCondition(1);
}

void PlayScene::receive_eSUB_CMD_FRIEND_RECRUIT_DEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_RECRUIT_DEL";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdName ignored;
    if (!HandlerBody::Read(packet, ignored, kName)) return;
    FriendAnswers::Community().SetRecruitCondition(0);
}

void PlayScene::receive_eSUB_CMD_FRIEND_RECRUIT_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_RECRUIT_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint8_t> registered;
    if (!HandlerBody::Read(packet, registered, kName)) return;
    // The server's byte is passed on unchanged; 1 and 0 have the same effect as the add and delete
    // answers above.
    FriendAnswers::Community().SetRecruitCondition(registered.value);
}

void PlayScene::receive_eSUB_CMD_FRIEND_RECOMMAND_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_FRIEND_RECOMMAND_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STFriendRecommendList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    FriendAnswers::Community().LoadRecommendList(list.rows);
    FriendAnswers::Community().RefreshCommunityWindow();
}
