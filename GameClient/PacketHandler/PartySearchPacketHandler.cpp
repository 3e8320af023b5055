// The play scene's party matching and recruit messages (main 18, subs 48 to
// 66): the automatic matching with its ready check, the party's maze clear,
// the recruit board, the player's applications and the applicants to the
// own recruit. The state is CPartySearchManager's; the windows are the
// recruit board (45), the applicant window (46) and the matching window
// (47), each skipped while missing. Each handler reads its body whole or
// applies nothing (one log line).
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "PacketHandler/PartySearchPacketHandler.h"
#include "PacketHandler/CommunityAnswers.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_TIME.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Ids for boxes that only inform; their callbacks are empty, so closing one sends nothing. The
// refusals of an application have their own ids in RecruitRefusalBox.
enum : int {
    kSearchBoxMatchingLeft = 20001,
    kSearchBoxMatchingRefused = 20006,
    kSearchBoxRecruitPosted = 20010,
    kSearchBoxRecruitRefused = 20014,
    kSearchBoxApplied = 20015,
};
// Key of the time row whose length starts the matching time on a reset; the waiting time comes
// from the common table under the next id.
constexpr int kMatchingTimeRow = 6;
constexpr std::uint32_t kMatchingWaitRow = 30002;
// The apply answer brings the number of applications already made, and this limit turns it into
// the number left.
constexpr int kApplicationsAllowed = 5;

MessageBoxDialog_cl* SearchBoxes() { return UIManager::GetInstance().GetMessageBox(); }

// The id is passed for both leading arguments, and without a message box nothing happens.
void SearchBox(int id) {
    if (MessageBoxDialog_cl* box = SearchBoxes()) box->ShowMessageBox(id, id, [](int) {});
}


// Returns the board whether open or closed; OpenBoard narrows it to an open one. State that must
// survive closing goes through Board, changes to visible rows through OpenBoard.
PartySearchDialog_cl* Board() { return InGameWindows::Dialog<PartySearchDialog_cl>(PartySearchDialog_cl::kWindowIndex); }
PartySearchDialog_cl* OpenBoard() {
    PartySearchDialog_cl* board = Board();
    return board && board->IsOpen() ? board : nullptr;
}
// Works on a closed board too, so an answer that arrives after the player closed it still sets the
// flag. The answer handlers call it before looking at the result, so a refusal sets it as well.
void MarkBoard() {
    if (PartySearchDialog_cl* board = Board()) board->SetRequestReady(true);
}

PartyAutoSearchDialog_cl* MatchingWindow() {
    return InGameWindows::Dialog<PartyAutoSearchDialog_cl>(PartyAutoSearchDialog_cl::kWindowIndex);
}
// Toggle would open a closed window, hence the IsOpen test; calling this twice in a row does no
// harm.
void CloseMatchingWindow() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (PartyAutoSearchDialog_cl* window = MatchingWindow(); panel && window && window->IsOpen())
        panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
}

// Expects the manager to hold the new list already: the board's call takes no list, so callers
// update CPartySearchManager first.
void ShowMyApplyList() {
    if (PartySearchDialog_cl* board = OpenBoard()) board->SetMyApplyList();
    MarkBoard();
}

}  // namespace

// Maps the reason in a refused application to a box id; for example 4 gives 20018, the same as 1.
// The 0 for the rest is not an id but tells the caller to show no box.
int RecruitRefusalBox(std::uint8_t reason) {
    switch (reason) {
    case 1:
    case 4:
        return 20018;
    case 2:
        return 20019;
    case 5:
        return 20017;
    case 6:
        return 20020;
    case 7:
        return 20027;
    default:
        return 0;  // 3 and unknown reasons: nothing is shown
    }
}

void PlayScene::receive_eSUB_CMD_PARTY_MATCHING_ENTER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_MATCHING_ENTER";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyMatchingEnterInfo matching;
    if (!HandlerBody::Read(packet, matching, kName)) return;
    // Only a window waiting to be reopened is toggled here, and the panel is needed for that; the
    // matching information below is stored in either case.
    if (PartyAutoSearchDialog_cl* window = MatchingWindow(); window && window->IsReopenPending())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(PartyAutoSearchDialog_cl::kWindowIndex, nullptr);
    CPartySearchManager::GetInstance().SetMatchingInfo(matching);
}

// The reason decides how far it goes: every exit may change the member list, but only 1 and 3 end
// the matching on screen.
void PlayScene::receive_eSUB_CMD_PARTY_MATCHING_EXIT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_MATCHING_EXIT";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdBytePair exit;  // member, reason
    if (!HandlerBody::Read(packet, exit, kName)) return;
    const bool me = LocalPlayer::Exists();
    // The player's own entry is not removed here. Without a local player there is no id to compare
    // with, so the member is removed.
    if (!me || exit.id != LocalPlayer::GetID()) CPartySearchManager::GetInstance().RemoveMatchingMember(exit.id);
    // Other reasons stop here, with the matching window left open.
    if (exit.value != 1 && exit.value != 3) return;
    // Reason 3 shows 20001 and reason 1 shows 20006, whichever member the message names.
    SearchBox(exit.value == 3 ? kSearchBoxMatchingLeft : kSearchBoxMatchingRefused);
    CloseMatchingWindow();
}

// The message has no body to read; it stops the time in the matching window and puts the ready
// question to the player.
void PlayScene::receive_eSUB_CMD_PARTY_MATCHING_CHECK(XPacket& packet) {
    (void)packet;
    // Without the matching window the message is dropped before the log line, so no ready question
    // appears either.
    PartyAutoSearchDialog_cl* window = MatchingWindow();
    if (!window) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_PARTY_MATCHING_CHECK");
    window->SetTime(0.0f, false);
    if (MessageBoxDialog_cl* box = SearchBoxes())
        box->ShowMessageBoxEx(
            kPartyMatchingCheckBoxId, CommunityAnswers::ForBox(CommunityAnswers::PartyMatchingCheck()), nullptr, nullptr,
            -1, 0.0f, false);
}

void PlayScene::receive_eSUB_CMD_PARTY_MATCHING_RESET(XPacket& packet) {
    (void)packet;
    PartyAutoSearchDialog_cl* window = MatchingWindow();
    if (!window) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_PARTY_MATCHING_RESET");
    // Undoes the state 1 set by the WAIT message, returning the window to plain matching.
    window->SetWaitState(0);
    // The time starts again from the row's length; if the row is missing the time is set to zero
    // with the flag off, as the ready check does.
    if (const TB_TIME* time = CTableManager::FindTime(kMatchingTimeRow))
        window->SetTime(static_cast<float>(time->length), true);
    else
        window->SetTime(0.0f, false);
}

void PlayScene::receive_eSUB_CMD_PARTY_MATCHING_WAIT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_MATCHING_WAIT";
    CDebugLog::ShowLog(2, "%s", kName);
    STOneU32 leader;
    if (!HandlerBody::Read(packet, leader, kName)) return;
    // Done before the window is looked up, so the manager knows the leader even when there is no
    // window to show the waiting in.
    CPartySearchManager::GetInstance().SelectMatchingLeader(leader.value);
    PartyAutoSearchDialog_cl* window = MatchingWindow();
    if (!window) return;
    window->SetWaitState(1);
    const TB_COMMON* wait = CTableManager::FindCommon(kMatchingWaitRow);
    window->SetTime(wait ? static_cast<float>(wait->value) : 0.0f, true);
}

void PlayScene::receive_eSUB_CMD_PARTY_MAZE_CLEAR(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_PARTY_MAZE_CLEAR");
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // Only a pending maze move turns into a pending clear. Both flags change together, so a
    // repeated message finds no move pending and does nothing.
    if (!search.IsMazeMovePending()) return;
    search.SetMazeClearPending(true);
    search.SetMazeMovePending(false);
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    // Only the manager is told; unlike the player's own applications, this list leaves the board's
    // request flag untouched here.
    CPartySearchManager::GetInstance().SetRecruitList(list.entries, list.flag);
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    // Stored before ShowMyApplyList, which passes no list to the board.
    CPartySearchManager::GetInstance().SetMyApplyList(list.entries);
    ShowMyApplyList();
}

// Answers a posted recruit. Anything but result 1 ends with a box; otherwise the record is stored,
// and it also becomes the own recruit when it belongs to the local player.
void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_ADD(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_ADD";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitAddAnswer answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    MarkBoard();
    if (answer.result != 1) {
        // The refusal box is given the server's waiting seconds as its time, so it needs the Ex
        // form rather than SearchBox.
        if (MessageBoxDialog_cl* box = SearchBoxes())
            box->ShowMessageBoxEx(kSearchBoxRecruitRefused, [](int) {}, nullptr, nullptr, 0,
                                  static_cast<float>(answer.waitSeconds), true);
        return;
    }
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    const STPartyRecruitInfo& record = answer.recruit;
    const bool me = LocalPlayer::Exists();
    // lastValue is compared with the local player's id, so a recruit posted by someone else is
    // listed without touching the own recruit or showing the box.
    if (me && record.lastValue == LocalPlayer::GetID()) {
        search.SetMyRecruit(record.recruitId, static_cast<float>(record.value));
        SearchBox(kSearchBoxRecruitPosted);
    }
    // Must precede AddRecruitList, which receives only the id and needs the record to be known by
    // then.
    search.AddRecruit(record);
    if (PartySearchDialog_cl* board = OpenBoard()) {
        board->SetPartyPopupClose();
        board->AddRecruitList(record.recruitId);
        // Both refreshes depend on the own recruit set above, so they come after SetMyRecruit.
        board->RefreshMyRecruitState();
        board->UpdateRecruitRemainTime();
    }
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_APPLY(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_APPLY";
    CDebugLog::ShowLog(2, "%s", kName);
    STIdBytePair apply;  // recruit (0: refused), applications made or the reason
    if (!HandlerBody::Read(packet, apply, kName)) return;
    MarkBoard();
    // The id selects the meaning of the byte: with 0 it is the refusal reason, otherwise the
    // number of applications made.
    if (apply.id == 0) {
        // A reason without a box, such as 3, ends silently; the request flag has already been set
        // above.
        if (const int box = RecruitRefusalBox(apply.value)) SearchBox(box);
        return;
    }
    CPartySearchManager::GetInstance().AddMyApply(apply.id);
    if (PartySearchDialog_cl* board = OpenBoard()) board->SetMyApplyList();
    // With two applications made the text is 5 - 2 = "3", with five it is "0". The string is a
    // local so that its pointer stays valid through the call below.
    const std::wstring left = std::to_wstring(kApplicationsAllowed - static_cast<int>(apply.value));
    if (MessageBoxDialog_cl* box = SearchBoxes())
        box->ShowMessageBox(kSearchBoxApplied, kSearchBoxApplied, [](int) {}, left.c_str());
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_APPLY_ACCEPT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_APPLY_ACCEPT";
    CDebugLog::ShowLog(2, "%s", kName);
    // Read only so that a malformed body is reported; the result is discarded because nothing here
    // depends on it.
    STTwoIdsAndByte unused;  // the party itself follows in the party messages
    (void)HandlerBody::Read(packet, unused, kName);
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_APPLY_REJECT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_APPLY_REJECT";
    CDebugLog::ShowLog(2, "%s", kName);
    STOneU32 applicant;
    if (!HandlerBody::Read(packet, applicant, kName)) return;
    CPartySearchManager::GetInstance().RemoveApplicant(applicant.value);
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_APPLY_UPDATE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_APPLY_UPDATE";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitApplyUpdate update;  // applicant, level, map id
    if (!HandlerBody::Read(packet, update, kName)) return;
    // The arguments are applicant, level, map id, so the 16-bit field goes between the two ids. It
    // is reinterpreted as signed: 0xFFFF becomes -1.
    CPartySearchManager::GetInstance().UpdateApplicant(update.first, static_cast<std::int16_t>(update.value16),
                                                       update.second);
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_DEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_DEL";
    CDebugLog::ShowLog(2, "%s", kName);
    STOneU32 recruit;
    if (!HandlerBody::Read(packet, recruit, kName)) return;
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    search.ClearApplicants(true);
    search.UpdatePartyFindButton();
    // The manager and the board each hold the recruit, so it is deleted here and again from an
    // open board below under the same id.
    search.DeleteRecruit(recruit.value);
    // The own recruit is over; its id stays.
    search.SetRecruitValues(0, 0);
    MarkBoard();
    if (PartySearchDialog_cl* board = OpenBoard()) {
        board->DeleteRecruitList(recruit.value);
        // Runs after the recruit values were zeroed above, so the board shows its state and
        // remaining time without a running recruit.
        board->RefreshMyRecruitState();
        board->UpdateRecruitRemainTime();
    }
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_APPLY_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_APPLY_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitApplyList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    CPartySearchManager::GetInstance().SetApplicantList(list);
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitInfo record;
    if (!HandlerBody::Read(packet, record, kName)) return;
    const CParty& party = CParty::GetInstance();
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // Decides whether the record is the player's own recruit. A player without a party takes it as
    // such; in a party it must carry the party's id and the player must lead. A plain member, or a
    // leader receiving another group's record, only gets it added to the list.
    if (!party.IsParty() || (record.groupId == party.GetPartyID() && party.IsPartyLeader()))
        search.SetMyRecruit(record.recruitId, static_cast<float>(record.value));
    search.AddRecruit(record);
}

// One message serves both sides: the applicant's id tells whether someone withdrew from the own
// recruit or the player's own application was withdrawn.
void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_APPLY_DEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_APPLY_DEL";
    CDebugLog::ShowLog(2, "%s", kName);
    STTwoU32 withdrawn;  // applicant, recruit
    if (!HandlerBody::Read(packet, withdrawn, kName)) return;
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    const bool me = LocalPlayer::Exists();
    // Someone else's withdrawal removes that applicant by the first id; the recruit id is not
    // needed.
    if (!me || withdrawn.first != LocalPlayer::GetID()) {
        search.RemoveApplicant(withdrawn.first);
        return;
    }
    // For the own application the second id counts, since the player's applications are kept by
    // recruit.
    search.RemoveMyApply(withdrawn.second);
    ShowMyApplyList();
}

void PlayScene::receive_eSUB_CMD_PARTY_RECRUIT_APPLY_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECRUIT_APPLY_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitApplyInfo info;  // found, two values, the list's leader id, a byte, members
    if (!HandlerBody::Read(packet, info, kName)) return;
    MarkBoard();
    // Null when the board is closed; the member list is then dropped, while the clean-up of a
    // vanished recruit further down still reaches the manager.
    PartySearchDialog_cl* board = OpenBoard();
    if (info.result != 0) {
        // The fourth field goes to the list with the members: the leader's id.
        if (board) board->SetRecruitMemberList(info.members, info.values[2]);
        return;
    }
    // The recruit picked on the board no longer exists.
    PartySearchDialog_cl* anyBoard = Board();
    // The id is the board's current selection, read even from a closed board, and 0 when there is
    // no board.
    const std::uint32_t selected = anyBoard ? anyBoard->GetSelectedRecruit() : 0;
    CPartySearchManager::GetInstance().DeleteRecruit(selected);
    if (board) board->DeleteRecruitList(selected);
}

void PlayScene::receive_eSUB_CMD_PARTY_RECURIT_APPLY_NOTICE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_PARTY_RECURIT_APPLY_NOTICE";
    CDebugLog::ShowLog(2, "%s", kName);
    STPartyRecruitApplicant notice;
    if (!HandlerBody::Read(packet, notice, kName)) return;
    // Adds a single applicant to those stored earlier; the full list message hands over the whole
    // set instead.
    CPartySearchManager::GetInstance().AddApplicant(notice);
}
