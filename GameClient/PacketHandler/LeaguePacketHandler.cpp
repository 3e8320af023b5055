// The play scene's league answers of founding, dissolving, listing and
// searching leagues, the name check, the own application and the master's
// hand-over (main 34). Each handler reads its body whole or applies nothing
// (one log line); the league state is CLeagueManager's, the views are the
// management window (37), the list window (56), the league window (55), the
// league inventory (76), the chat and the message boxes. The shared steps
// (result box, league chat line, resynchronising, leaving the league here)
// are the helpers below, used by every handler of the group.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/CommunityAnswers.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueApplicantDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// Boxes and chat texts of the league answers.
enum : std::uint32_t {
    // The names ending in Box go to LeagueResultBox, which uses one number as box id and as text
    // id; those ending in Line are chat text ids alone.
    kLeagueCreatedBox = 21005,
    kLeagueDeletedBox = 21010,
    kLeagueNameFreeBox = 21002,
    kLeagueNameTakenBox = 21003,
    kLeagueHandedOverBox = 21013,
    // Also a result code in its own right: receive_eSUB_CMD_LEAGUE_APPLICANT_RES compares the
    // answer with it to know that a waiting time follows in the packet.
    kLeagueApplyWaitBox = 57025,
    kLeagueCreatedLine = 28022,
    kLeagueDeletedLine = 28042,
    kLeagueHandedOverLine = 28056,
};
constexpr int kLeagueChatType = 4;
constexpr int kLeagueChatChannel = 2;
constexpr int kLeagueWindow = 55;
constexpr int kLeagueInventoryWindow = 76;
constexpr std::uint64_t kSecondsPerHour = 3600;

CQMSocket& LeagueSocket() { return CPacketParser::GetInstance().GetSocket(); }

// A result code's box: the code is the box id and its text id; the answer
// only closes it.
void LeagueResultBox(std::uint32_t code, const wchar_t* text1 = nullptr, const wchar_t* text2 = nullptr,
                     CommunityAnswer answer = CommunityAnswers::DoNothing()) {
    // Without a message box the call ends here and the result goes unseen; handlers do not learn
    // of it, so their state changes must not depend on the box.
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // The code is unsigned and the box takes an int, so larger codes are held at the top of the
    // int range: 0xFFFFFFFF becomes 2147483647 and not -1.
    const int id = static_cast<int>(std::min<std::uint32_t>(code, 0x7FFFFFFF));
    // The two texts are plain pointers, so a caller keeps the strings they come from in named
    // locals until this call has returned.
    box->ShowMessageBox(id, id, CommunityAnswers::ForBox(std::move(answer)), text1, text2);
}

// A league line of the chat (type 4, channel 2); nothing without the chat.
void LeagueChatLine(std::uint32_t textId, std::initializer_list<const wchar_t*> texts) {
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    chat->AddMessage(FormatUITextW(textId, texts), 0, nullptr, kLeagueChatType, kLeagueChatChannel, nullptr, L"", 0,
                     L"");
}

// The whole league information asked for again: the step of the member
// answers that meet a member the league does not know (withdrawal, kick
// answer, member leave, update and position change).
void LeagueResynchronise() { LeagueSocket().send_eSUB_CMD_LEAGUE_INFO(); }

// The panel's window closed when it is shown.
void CloseWhenShown(int index) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    QuillmarchUIBase_cl* window = panel->GetDialog(index);
    // Toggle opens a hidden window as well as closing a shown one, so without the visibility test
    // this would open the window it is meant to close.
    if (window && window->IsVisible()) panel->Toggle(index, nullptr);
}

// The own character out of its league: the league state cleared, the own
// name plate without a league, the league window and the league inventory
// closed when open.
void LeaveLeagueLocally() {
    // This wipes the league's name and master from the manager, so a handler that still wants to
    // show them must copy them before calling here. The flag is true as in the league information
    // answer when the league is a different one.
    CLeagueManager::GetInstance().ClearMyLeagueInfo(true);
    // The own character may not exist yet or any more; the manager is cleared and the windows are
    // closed in either case.
    if (CMyPlayer* me = GetMyPlayer()) {
        // Id 0 with empty name and empty icon paths stands for no league; the arguments are in the
        // same order as in receive_eSUB_CMD_LEAGUE_INFO_ALERT.
        me->SetLeagueInfo(0, L"", L"", L"");
        // Called after the new values are set, so that the plate is rebuilt from them.
        me->UpdateNamePlate();
    }
    CloseWhenShown(kLeagueWindow);
    CloseWhenShown(kLeagueInventoryWindow);
}

// "Rose" becomes "[Rose]"; an empty name still gives "[]". The result is a new string, so callers
// store it before they take its c_str().
std::wstring Bracketed(const std::wstring& name) { return L"[" + name + L"]"; }

// A listed league as the manager files it: a fresh record of the row's id
// with the row's values.
STLeagueInfo ListedLeagueOf(const STLeagueListEntry& row) {
    // Fields that the list row does not fill keep the defaults of a new record.
    STLeagueInfo info;
    info.leagueId = row.leagueId;
    // The row's count is wider than the record's, and only its low 16 bits are kept: 300 stays
    // 300, while 70000 would be filed as 4464.
    info.memberCount = static_cast<std::uint16_t>(row.memberCount & 0xFFFF);
    info.leagueMark = row.leagueMark;
    info.leagueLevel = row.leagueLevel;
    info.leagueName = row.leagueName;
    info.masterName = row.masterName;
    info.secondName = row.secondName;
    info.recruitNotice = row.recruitNotice;
    return info;
}

// The list and search answers replace the listed leagues and the applied ids
// in answer order.
void StoreLeagueList(const STLeagueList& list) {
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // Cleared before the rows are added, so nothing of an earlier answer stays listed and an
    // answer without rows leaves an empty list.
    leagues.ClearOtherLeagues();
    for (const STLeagueListEntry& row : list.leagues) leagues.UpdateOtherLeague(ListedLeagueOf(row));
    // The applied ids are replaced in the same way, including those that
    // receive_eSUB_CMD_LEAGUE_APPLICANT_RES added since the last list.
    leagues.ClearAppliedLeagues();
    for (std::uint32_t id : list.appliedLeagues) leagues.AddAppliedLeague(id);
}

std::wstring Decimal(std::uint64_t value) { return std::to_wstring(value); }

}  // namespace

void PlayScene::receive_eSUB_CMD_LEAGUE_CREATE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_CREATE";
    CDebugLog::ShowLog(2, kName);
    STLeagueCreateAnswer answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // The league is set before its first member is filed, the same order in which
    // receive_eSUB_CMD_LEAGUE_INFO fills the manager.
    leagues.SetMyLeagueInfo(answer.info);
    leagues.UpdateMember(answer.member);
    const std::wstring name = Bracketed(answer.info.leagueName);
    // Closing this box runs the LeagueWindowClose answer, unlike the plain result boxes, whose
    // answer does nothing.
    LeagueResultBox(kLeagueCreatedBox, name.c_str(), nullptr, CommunityAnswers::LeagueWindowClose());
    LeagueChatLine(kLeagueCreatedLine, {name.c_str()});
    // This handler takes only the league and one member from the answer, so the attendance data is
    // asked for separately.
    LeagueSocket().send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_DELETE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_DELETE";
    CDebugLog::ShowLog(2, kName);
    STValueBody<std::uint32_t> result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    // A refusal carries its own box id as the result; the league stays as it is and no window is
    // closed.
    if (result.value != 0) {
        LeagueResultBox(result.value);
        return;
    }
    // The league may already be gone, in which case the box and the line show "[]" and an empty
    // master name.
    const STLeagueInfo* own = CLeagueManager::GetInstance().GetMyLeagueInfo();
    const std::wstring name = Bracketed(own ? own->leagueName : std::wstring());
    // Both names are copies, because LeaveLeagueLocally clears the record they come from.
    const std::wstring master = own ? own->masterName : std::wstring();
    LeagueResultBox(kLeagueDeletedBox, name.c_str(), master.c_str(), CommunityAnswers::LeagueWindowClose());
    LeagueChatLine(kLeagueDeletedLine, {name.c_str()});
    LeaveLeagueLocally();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_LIST";
    CDebugLog::ShowLog(2, kName);
    STLeagueList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    // Stored before the window is looked up, so the manager has the new list even when there is no
    // window to show it.
    StoreLeagueList(list);
    auto* window = InGameWindows::Dialog<LeagueListDialog_cl>(LeagueListDialog_cl::kWindowIndex);
    if (!window) return;
    // The answer to the window's request has arrived. A body that could not be read returns
    // earlier and leaves the request marked as pending.
    window->SetRequestPending(false);
    // A visible window is only refreshed, since Toggle would close it; a hidden one is opened.
    // This is where the list answer differs from the search answer, which never opens the window.
    if (window->IsVisible()) {
        window->RefreshList();
    } else if (InGamePanel_cl* panel = GetInGamePanel()) {
        panel->Toggle(LeagueListDialog_cl::kWindowIndex, nullptr);
    }
}

void PlayScene::receive_eSUB_CMD_LEAGUE_SEARCH(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_SEARCH";
    CDebugLog::ShowLog(2, kName);
    STLeagueList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    auto* window = InGameWindows::Dialog<LeagueListDialog_cl>(LeagueListDialog_cl::kWindowIndex);
    // The pending mark is taken off whether or not the window is visible, so a window closed
    // during the search can send its next request.
    if (window) window->SetRequestPending(false);
    StoreLeagueList(list);
    // The results of a search whose window has been closed are stored but do not bring the window
    // back.
    if (window && window->IsVisible()) window->RefreshList();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_OVERLAP_NAME(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_OVERLAP_NAME";
    CDebugLog::ShowLog(2, kName);
    STValueBody<std::uint8_t> result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    auto* window = InGameWindows::Dialog<LeagueManagerDialog_cl>(LeagueManagerDialog_cl::kWindowIndex);
    // The answer holds a single byte and no name, so the name in the box is what the management
    // window has typed in at this moment; without that window it is empty.
    const std::wstring name = window ? window->GetTypedName() : std::wstring();
    // Any value other than 0 counts as taken. The same flag chooses the box and is handed on to
    // the box's closing answer.
    const bool taken = result.value != 0;
    LeagueResultBox(taken ? kLeagueNameTakenBox : kLeagueNameFreeBox, name.c_str(), nullptr,
                    CommunityAnswers::LeagueNameCheck(taken));
}

void PlayScene::receive_eSUB_CMD_LEAGUE_APPLICANT_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_APPLICANT_RES";
    CDebugLog::ShowLog(2, kName);
    STLeagueApplicant answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    // The third value is the result: 0 for accepted, kLeagueApplyWaitBox for a waiting time,
    // anything else is the id of the box to show.
    const std::uint32_t result = answer.values[2];
    if (result == kLeagueApplyWaitBox) {
        STValueBody<std::uint64_t> seconds;
        // For this result a 64-bit number of seconds follows the first body in the same packet, so
        // a second read goes on where the first one stopped. If it is missing, no box appears.
        if (!HandlerBody::Read(packet, seconds, kName)) return;
        // No time left means that there is nothing to tell, so the box is left out.
        if (seconds.value == 0) return;
        // Whole hours, rounded down but never below 1: 7300 seconds show 2, and 1800 seconds,
        // which divide to 0, show 1.
        const std::wstring hours = Decimal(std::max<std::uint64_t>(1, seconds.value / kSecondsPerHour));
        LeagueResultBox(kLeagueApplyWaitBox, hours.c_str());
        return;
    }
    if (result != 0) {
        LeagueResultBox(result);
        return;
    }
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // An id is marked as applied only while its league is in the current list; for a league that
    // has since dropped out of the list nothing is stored or refreshed.
    if (!leagues.FindListedLeague(answer.leagueId)) return;
    leagues.AddAppliedLeague(answer.leagueId);
    if (auto* window = InGameWindows::VisibleDialog<LeagueListDialog_cl>(LeagueListDialog_cl::kWindowIndex))
        window->RefreshList();
}

// Both hand-over answers: the body read and, for a refusal, its error line.
// False when the body is short; `refused` tells a refusal.
static bool ReadLeagueDelegateAnswer(XPacket& packet, STLeagueDelegate& answer, bool& refused) {
    // Both hand-over handlers log under this one name, so their log lines cannot be told apart by
    // it.
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_DELEGATE_RES";
    CDebugLog::ShowLog(2, kName);
    if (!HandlerBody::Read(packet, answer, kName)) return false;
    // Written only after a whole body was read; on a false return the caller's own starting value
    // stands.
    refused = answer.lastValue != 0;
    if (refused)
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_DELEGATE_RES delegate error(%d)",
                           static_cast<int>(answer.lastValue));
    // True means only that the body was read. A caller has to look at `refused` as well before it
    // applies the hand-over.
    return true;
}

void PlayScene::receive_eSUB_CMD_LEAGUE_DELEGATE_RES(XPacket& packet) {
    STLeagueDelegate answer;
    bool refused = false;
    // A refusal ends here with nothing but its log line; the box for it belongs to the Sub73
    // handler.
    if (!ReadLeagueDelegateAnswer(packet, answer, refused) || refused) return;
    // firstName is the new master, secondName the old one.
    CLeagueManager::GetInstance().DelegateMaster(answer.secondName, answer.firstName);
    // The hand-over is already stored at this point, so a missing chat costs only the line.
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddSystemMessageArgs(kLeagueHandedOverLine, {answer.secondName.c_str(), answer.firstName.c_str()});
}

void PlayScene::receive_eSUB_CMD_LEAGUE_DELEGATE_RES_Sub73(XPacket& packet) {
    STLeagueDelegate answer;
    bool refused = false;
    if (!ReadLeagueDelegateAnswer(packet, answer, refused)) return;
    if (refused) {
        // The refusal's value is itself the box id, so no text is passed along.
        LeagueResultBox(answer.lastValue);
    } else {
        LeagueResultBox(kLeagueHandedOverBox, answer.secondName.c_str(), answer.firstName.c_str());
    }
    // The management window closes after a refusal as well as after a success; only a body that
    // could not be read leaves it open. The league's master is not changed here, which is the work
    // of receive_eSUB_CMD_LEAGUE_DELEGATE_RES.
    CloseWhenShown(LeagueManagerDialog_cl::kWindowIndex);
}

// ---- The own league's information, notices, public setting, positions,
// applicants and members joining and leaving -----------------------------------------

namespace {

enum : std::uint32_t {
    kLeagueOwnLeaveBox = 21031,
    // Like the application wait, this is both a box id and a result code, compared in
    // receive_eSUB_CMD_LEAGUE_RECRUIT_NOTICE.
    kLeagueRecruitWaitBox = 57040,
    kLeagueAnnounceLine = 28107,
    kLeagueJoinLine = 28108,
    kLeagueOwnLeaveLine = 28113,
    kLeagueMemberLeaveLine = 28114,
    kLeagueNoticeLine = 28072,
    kLeaguePositionRenamedLine = 28061,
    kLeaguePositionNamedLine = 28060,
    kLeagueAuthorityLine = 28066,
};
constexpr int kLeagueMapIcons = 2;

// The window returned may exist without being open. Callers test IsOpen before refreshing its
// list, but take off its pending mark in either state.
LeagueApplicantDialog_cl* ApplicantWindow() {
    return InGameWindows::Dialog<LeagueApplicantDialog_cl>(LeagueApplicantDialog_cl::kWindowIndex);
}

// A new notice (or its answer) with result 0: stored, shown, told.
void StoreLeagueNotice(const STLeagueNotice& notice) {
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // Without an own league the notice is dropped, and neither the window nor the chat hears of
    // it.
    if (!leagues.GetMyLeagueInfo()) return;
    // Stored before the refresh, so that an open window is redrawn with the new notice.
    leagues.SetNotice(notice.notice, notice.value64);
    if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) window->RefreshNotice();
    LeagueChatLine(kLeagueNoticeLine, {});
}

}  // namespace

void PlayScene::receive_eSUB_CMD_LEAGUE_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_INFO";
    CDebugLog::ShowLog(2, kName);
    // The record lives on the heap and is freed on every way out of the handler, the early return
    // included.
    auto answer = std::make_unique<STLeagueInfoAnswer>();
    if (!HandlerBody::Read(packet, *answer, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // Worked out before anything is cleared, because the old id is gone afterwards. Having no
    // league counts as a change; information asked for again about league 12 while in league 12
    // gives false.
    const bool leagueChanged = !leagues.GetMyLeagueInfo() || leagues.GetLeagueId() != answer->info.leagueId;
    // Clearing comes before all the setters below, which fill the manager afresh; placed any later
    // it would undo them.
    leagues.ClearMyLeagueInfo(leagueChanged);
    leagues.SetMyLeagueInfo(answer->info);
    leagues.SetAttendanceInfo(answer->attendance);
    for (const LeagueMemberInfo& member : answer->members) leagues.UpdateMember(member);
    for (const STLeagueBoardPost& post : answer->board) leagues.UpdateBoardPost(post);
    // Each waiting applicant raises the new-applicant mark; an empty list does not lower it here.
    for (const STLeagueApplicant& applicant : answer->applicants) {
        leagues.AddApplicant(applicant);
        leagues.SetNewApplicant(true);
    }
    // Logged before the records are added, so current_count is what the manager still holds after
    // the clearing, not the final number.
    CDebugLog::ShowLog(0, "Receive LeagueHistory receive_count(%d) current_count(%d)",
                       static_cast<int>(answer->history.size()), static_cast<int>(leagues.GetHistory().size()));
    for (const STLeagueHistory& record : answer->history) leagues.AddHistory(record);
    // Sorted once after the last record, so the order in which the answer lists them does not
    // matter.
    leagues.SortHistory();
    leagues.SetRaidInfo(answer->raid);
    // The announcement is optional: a last byte of 0 fills the manager without a chat line, as a
    // quiet refresh.
    if (answer->lastByte != 0) LeagueChatLine(kLeagueAnnounceLine, {answer->info.leagueName.c_str()});
}

void PlayScene::receive_eSUB_CMD_LEAGUE_NOTICE_CHANGE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_NOTICE_CHANGE";
    CDebugLog::ShowLog(2, kName);
    STLeagueNotice notice;
    // A notice with a result other than 0 is dropped without a box, since this is the announcement
    // to the members; the answer to the own change is the one that reports errors. The result is
    // looked at only once the body has been read.
    if (!HandlerBody::Read(packet, notice, kName) || notice.lastValue != 0) return;
    StoreLeagueNotice(notice);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_NOTICE_CHANGE_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_NOTICE_CHANGE_RES";
    CDebugLog::ShowLog(2, kName);
    STLeagueNotice notice;
    if (!HandlerBody::Read(packet, notice, kName)) return;
    // On a refusal the stored notice stays, and the result is the id of the box that explains it.
    if (notice.lastValue != 0) {
        LeagueResultBox(notice.lastValue);
        return;
    }
    StoreLeagueNotice(notice);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_RECRUIT_NOTICE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_RECRUIT_NOTICE";
    CDebugLog::ShowLog(2, kName);
    STLeagueRecruitNotice recruit;
    if (!HandlerBody::Read(packet, recruit, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // Every refusal is followed by a 64-bit number of seconds, not only the waiting one. It is
    // read before the code is examined, and a packet without it ends the handler with neither box
    // nor refresh.
    if (recruit.lastValue != 0) {
        STValueBody<std::uint64_t> seconds;
        if (!HandlerBody::Read(packet, seconds, kName)) return;
        if (recruit.lastValue == kLeagueRecruitWaitBox) {
            // Whole minutes, rounded down: 3599 seconds show 59.
            const std::wstring minutes = Decimal(seconds.value / 60);
            LeagueResultBox(kLeagueRecruitWaitBox, minutes.c_str());
        } else {
            LeagueResultBox(recruit.lastValue);
        }
    } else if (leagues.GetMyLeagueInfo() && leagues.GetLeagueId() == recruit.value) {
        // Reached only when the answer's id is that of the own league, so a late answer about a
        // former league cannot overwrite the present notice.
        leagues.SetRecruitNotice(recruit.recruitNotice, recruit.value64);
    }
    // Runs after a refusal too, when the stored notice has not changed.
    if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) window->RefreshRecruitNotice();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_OPEN_OR_NOT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_OPEN_OR_NOT";
    CDebugLog::ShowLog(2, kName);
    STIdBytePair open;
    if (!HandlerBody::Read(packet, open, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // The setting names its league by id and is ignored unless that is the league the player is in
    // now.
    if (!leagues.GetMyLeagueInfo() || leagues.GetLeagueId() != open.id) return;
    leagues.SetPublic(open.value != 0);
    auto* window = InGameWindows::Dialog<LeagueInfoDialog_cl>(kLeagueWindow);
    // The setting is already stored, so the window needs a redraw only while its master popup is
    // open.
    if (window && window->IsMasterPopupOpen()) window->RefreshPublicSetting();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_AUTH_CHANGE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_AUTH_CHANGE";
    CDebugLog::ShowLog(2, kName);
    STLeagueAuthTable table;
    if (!HandlerBody::Read(packet, table, kName)) return;
    // The table is stored as it comes, without a look at its result value or a chat line; the
    // answer variant below does both.
    CLeagueManager::GetInstance().SetAuthorities(table.authorityBits, table.authorityValues);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_AUTH_CHANGE_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_AUTH_CHANGE_RES";
    CDebugLog::ShowLog(2, kName);
    STLeagueAuthTable table;
    if (!HandlerBody::Read(packet, table, kName)) return;
    if (table.value != 0) {
        LeagueResultBox(table.value);
        return;
    }
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // The stored table is the old side of the comparison below, so SetAuthorities has to wait
    // until the loop is done. Called earlier, it could leave no differences to find.
    const STLeagueInfo* own = leagues.GetMyLeagueInfo();
    if (!own) return;
    std::wstring names;
    for (int i = 0; i < kLeagueGrades; ++i) {
        // A position counts as unchanged only if both its bits and its value agree; a difference
        // in either one puts it in the line.
        if (own->authorityBits[i] == table.authorityBits[i] && own->authorityValues[i] == table.authorityValues[i])
            continue;
        std::wstring name;
        leagues.GetPositionName(i, name);
        // Unnamed positions are left out of the text, though their new authorities are still
        // stored after the loop.
        if (name.empty()) continue;
        // The comma goes in front of every name but the first: changes to "Officer" and "Guard"
        // collect as "Officer,Guard" and are shown as "[Officer,Guard]".
        if (!names.empty()) names += L",";
        names += name;
    }
    leagues.SetAuthorities(table.authorityBits, table.authorityValues);
    // Only named positions make a line: a change of unnamed ones writes none.
    if (!names.empty()) {
        const std::wstring shown = Bracketed(names);
        LeagueChatLine(kLeagueAuthorityLine, {shown.c_str()});
    }
}

void PlayScene::receive_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE";
    CDebugLog::ShowLog(2, kName);
    STLeaguePositionNames names;
    if (!HandlerBody::Read(packet, names, kName)) return;
    // The manager hands back the former name through this argument; here it is not used, since
    // this variant writes no line.
    std::wstring old;
    CLeagueManager::GetInstance().SetCustomPositionName(static_cast<int>(names.firstValue), names.firstName, old);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_POSITION_NAME_CHANGE_RES";
    CDebugLog::ShowLog(2, kName);
    STLeaguePositionNames names;
    if (!HandlerBody::Read(packet, names, kName)) return;
    if (names.secondValue != 0) {
        LeagueResultBox(names.secondValue);
        return;
    }
    std::wstring old;
    // When the manager reports that it did not set the name, the chat and the window are left
    // alone.
    if (!CLeagueManager::GetInstance().SetCustomPositionName(static_cast<int>(names.firstValue), names.firstName, old))
        return;
    // An empty new name is a valid change but has no line of its own; the window is still reloaded
    // below.
    if (!names.firstName.empty()) {
        // The old name decides the wording: from "Guard" to "Scout" names both, while a position
        // that had no name gets the line with the new one alone.
        if (!old.empty())
            LeagueChatLine(kLeaguePositionRenamedLine, {old.c_str(), names.firstName.c_str()});
        else
            LeagueChatLine(kLeaguePositionNamedLine, {names.firstName.c_str()});
    }
    if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) {
        window->LoadPositionNames();
        window->LoadAuthoritySettings();
    }
}

void PlayScene::receive_eSUB_CMD_LEAGUE_BOARD(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_BOARD";
    CDebugLog::ShowLog(2, kName);
    STLeagueBoardPost post;
    if (!HandlerBody::Read(packet, post, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // A value other than 0 marks a post that was not accepted, and it is dropped without a box.
    if (post.value != 0 || !leagues.GetMyLeagueInfo()) return;
    leagues.UpdateBoardPost(post);
    if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) window->RefreshBoard();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_APPLICANT_ADD(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_APPLICANT_ADD";
    CDebugLog::ShowLog(2, kName);
    STLeagueApplicant applicant;
    if (!HandlerBody::Read(packet, applicant, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    if (!leagues.GetMyLeagueInfo()) return;
    leagues.AddApplicant(applicant);
    LeagueApplicantDialog_cl* window = ApplicantWindow();
    // Taken once and used three times below, so the list, the mark and the league window all
    // follow the same answer.
    const bool open = window && window->IsOpen();
    if (open) window->RefreshList();
    // An applicant seen in the open list is not new, so the mark is cleared in that case and set
    // otherwise. It is stored before the league window refreshes its mark.
    leagues.SetNewApplicant(!open);
    if (!open)
        if (LeagueInfoDialog_cl* league = FindOpenLeagueWindow()) league->RefreshApplicantMark();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_APPLICANT_DELETE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_APPLICANT_DELETE";
    CDebugLog::ShowLog(2, kName);
    STValueBody<std::uint32_t> id;
    if (!HandlerBody::Read(packet, id, kName)) return;
    // Removed from the manager before the refresh, so that the rebuilt list no longer contains the
    // applicant.
    CLeagueManager::GetInstance().RemoveApplicant(id.value);
    if (LeagueApplicantDialog_cl* window = ApplicantWindow()) {
        if (window->IsOpen()) window->RefreshList();
        // Done for a closed window too; otherwise it would still count as waiting when it is
        // opened again.
        window->SetRequestPending(false);
    }
}

void PlayScene::receive_eSUB_CMD_LEAGUE_APPLICANT_REJECT_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_APPLICANT_REJECT_RES";
    CDebugLog::ShowLog(2, kName);
    STFourU32 answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    // Only a failure shows a box. The applicant is not removed here: that follows from
    // receive_eSUB_CMD_LEAGUE_APPLICANT_DELETE.
    if (answer.values[3] != 0) LeagueResultBox(answer.values[3]);
    if (LeagueApplicantDialog_cl* window = ApplicantWindow()) window->SetRequestPending(false);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_JOIN_USER(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_JOIN_USER";
    CDebugLog::ShowLog(2, kName);
    LeagueMemberInfo member;
    if (!HandlerBody::Read(packet, member, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    if (const STLeagueInfo* own = leagues.GetMyLeagueInfo()) {
        // Copied before the manager is changed, so that the chat line does not rely on the record
        // behind `own`.
        const std::wstring leagueName = own->leagueName;
        leagues.UpdateMember(member);
        if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) window->RefreshMemberList();
        LeagueChatLine(kLeagueJoinLine, {member.name.c_str(), leagueName.c_str()});
    }
    // Outside the league test on purpose of order: the applicant window stops waiting even when
    // there is no own league to add the member to.
    if (LeagueApplicantDialog_cl* window = ApplicantWindow()) window->SetRequestPending(false);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_WITHDRAW(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_WITHDRAW";
    CDebugLog::ShowLog(2, kName);
    STValueBody<std::uint32_t> id;
    if (!HandlerBody::Read(packet, id, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // A withdrawal heard after the own league is gone has nothing to change, and it does not ask
    // for the information again either.
    if (!leagues.GetMyLeagueInfo()) return;
    const LeagueMemberInfo* member = leagues.FindMember(id.value);
    if (!member) {
        LeagueResynchronise();
        return;
    }
    // The name has to be copied here, because `member` must not be used once RemoveMember has run.
    const std::wstring name = member->name;
    leagues.RemoveMember(id.value);
    if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) window->RefreshMemberList();
    if (!name.empty()) LeagueChatLine(kLeagueMemberLeaveLine, {name.c_str()});
    // The same id finds the member in the league and the player in the world; the map icon is
    // removed only if that player is present at the moment.
    if (g_pObjectMng && g_pObjectMng->GetPlayer(id.value))
        if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->RemoveObjectMapIcon(id.value);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_WITHDRAW_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_WITHDRAW_RES";
    CDebugLog::ShowLog(2, kName);
    // The value itself is not used. Reading it only confirms that the answer arrived whole before
    // the player is taken out of the league.
    STValueBody<std::uint64_t> unused;
    if (!HandlerBody::Read(packet, unused, kName)) return;
    const STLeagueInfo* own = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!own) return;
    // Kept for the chat line further down, which is written after the league has been cleared.
    const std::wstring name = own->leagueName;
    LeaveLeagueLocally();
    LeagueResultBox(kLeagueOwnLeaveBox);
    LeagueChatLine(kLeagueOwnLeaveLine, {name.c_str()});
    // With the league left, the icons of all its members go at once by category, where a single
    // member's withdrawal removes one icon by id.
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->ClearMapIconCategory(kLeagueMapIcons);
}

// ---- Expulsion, invitations, members' updates, positions and leaving, the
// information update and the league marks on name plates -------------------------------

namespace {

enum : std::uint32_t {
    kLeagueKickedLine = 28120,
    kLeagueMemberKickedBox = 21033,
    kLeagueInviteRefusedBox = 21021,
    kLeagueInviteBusyLine = 57038,
    kLeagueInviteNameBox1 = 57000,
    kLeagueInviteNameBox2 = 57037,
    kLeagueMemberLeftLine = 28119,
    kLeaguePositionLine = 28062,
    kLeagueDismissedLine = 28063,
    kLeagueCreateWaitBox = 57024,
    kLeagueMemberLoginLine = 8409,
};
constexpr int kLeagueMemberLoginAlarm = 14;
// The same number as kLeagueInviteBusyLine in another role: this one is sent back to the inviter
// as the reason for the rejection, the other is the text shown for such a reason.
constexpr std::uint32_t kLeagueInviteBusyReason = 57038;
constexpr std::uint64_t kSecondsPerDay = 86400;

// Null both when there is no object registry and when the registry has no player of this id, so
// callers need only one test.
CPlayer* WorldPlayer(std::uint32_t characterId) {
    return g_pObjectMng ? g_pObjectMng->GetPlayer(characterId) : nullptr;
}

// A member leaving by its own choice or by the league's: resynchronised
// when unknown, else removed with the window's list rebuilt. The name it
// had, empty when unknown.
bool RemoveKnownMember(std::uint32_t characterId, std::wstring& name) {
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    const LeagueMemberInfo* member = leagues.FindMember(characterId);
    if (!member) {
        LeagueResynchronise();
        return false;
    }
    // Filled only for a known member and before the removal, which ends the use of `member`; after
    // a false return the caller's string is untouched.
    name = member->name;
    leagues.RemoveMember(characterId);
    if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) window->RefreshMemberList();
    return true;
}

// Shared by the member update and the position change. With the league window not open it does
// nothing, as the values are already in the manager.
void RefreshSummaryAndMembers() {
    if (LeagueInfoDialog_cl* window = FindOpenLeagueWindow()) {
        window->RefreshLeagueInfo();
        window->RefreshMemberList();
    }
}

}  // namespace

void PlayScene::receive_eSUB_CMD_LEAGUE_KICK(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_KICK");
    // The packet's body is not read: the message itself says that the player was expelled, and the
    // league's name comes from the manager.
    const STLeagueInfo* own = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!own) return;
    // Copied before LeaveLeagueLocally clears the league.
    const std::wstring name = own->leagueName;
    LeaveLeagueLocally();
    if (!name.empty()) LeagueChatLine(kLeagueKickedLine, {name.c_str()});
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INVITE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_INVITE";
    CDebugLog::ShowLog(2, kName);
    STLeagueInvite invite;
    if (!HandlerBody::Read(packet, invite, kName)) return;
    // leagueName, firstName the returned name, secondName the shown name;
    // values: inviter, invitee, value X, result.
    const std::uint32_t inviter = invite.values[0], invitee = invite.values[1];
    // The tests run in a fixed order: the player's option first, then an open blocking box, then
    // the invitation's own result. The first two answer the inviter with a rejection, so that side
    // is told at once.
    if (!COptionManager::GetInstance().AcceptsLeagueInviteFrom(static_cast<int>(inviter))) {
        // Reason 0 is a plain refusal; receive_eSUB_CMD_LEAGUE_INVITE_REJECT shows it as a box,
        // and any other reason as a chat line.
        LeagueSocket().send_eSUB_CMD_LEAGUE_INVITE_REJECT(inviter, invitee, invite.firstName.c_str(), 0);
        return;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // Without a message box nothing can be blocking, and the invitation goes on.
    if (box && box->IsBlockingBoxOpen()) {
        LeagueSocket().send_eSUB_CMD_LEAGUE_INVITE_REJECT(inviter, invitee, invite.firstName.c_str(),
                                                          kLeagueInviteBusyReason);
        return;
    }
    // An invitation that carries an error is dropped without a reply to the inviter.
    if (invite.values[3] != 0) return;
    // The shown name is passed before the returned name, the other way round than in the record.
    // Swapping them would put the wrong name into a later reply.
    CLeagueManager::GetInstance().SetInvitation(invite.values[2], inviter, invitee, invite.secondName,
                                                invite.firstName, invite.leagueName);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INVITE_ACCEPT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_INVITE_ACCEPT";
    CDebugLog::ShowLog(2, kName);
    STLeagueInviteAccept answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    // The second of the further values is the result. Success shows nothing here.
    if (answer.moreValues[1] != 0) LeagueResultBox(answer.moreValues[1]);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INVITE_REJECT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_INVITE_REJECT";
    CDebugLog::ShowLog(2, kName);
    STLeagueInviteReject notice;
    if (!HandlerBody::Read(packet, notice, kName)) return;
    // Any reason other than 0 gives the busy line in the chat, not only kLeagueInviteBusyReason; 0
    // falls through to the refusal box.
    if (notice.values[2] != 0) {
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddSystemMessageFormat(kLeagueInviteBusyLine, notice.name.c_str());
        return;
    }
    LeagueResultBox(kLeagueInviteRefusedBox, notice.name.c_str());
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INVITE_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_INVITE_RES";
    CDebugLog::ShowLog(2, kName);
    STLeagueInvite answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    const std::uint32_t result = answer.values[3];
    if (result == 0) return;
    // These two texts take the invited name; the boxes of all other results are shown without one.
    if (result == kLeagueInviteNameBox1 || result == kLeagueInviteNameBox2)
        LeagueResultBox(result, answer.firstName.c_str());
    else
        LeagueResultBox(result);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_MEMBER_UPDATE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_MEMBER_UPDATE";
    CDebugLog::ShowLog(2, kName);
    STLeagueMemberUpdate update;
    if (!HandlerBody::Read(packet, update, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    if (!leagues.GetMyLeagueInfo()) return;
    // Found by the character id, the second value, and returned for writing: the assignments below
    // change the manager's own entry.
    LeagueMemberInfo* member = leagues.FindMemberToUpdate(update.values[1]);
    if (!member) {
        LeagueResynchronise();
        return;
    }
    // The login is recognised by comparing the old state with the new one, so this must stand
    // before `online` is overwritten. From 0 to 1 alarms, from 1 to 1 or from 1 to 0 does not. An
    // option value of 0 means that the alarm is on.
    if (member->online == 0 && update.bytes[0] != 0 &&
        COptionManager::GetInstance().m_Game.loginAlarmLeagueMember == 0) {
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddMessage(FormatUITextW(kLeagueMemberLoginLine, {update.name.c_str()}), 0, nullptr,
                             ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel, nullptr, L"", 0,
                             L"");
        // Raised independently of the chat, so the login is still announced when there is no chat
        // window.
        CGeneralMessageAlarmManager::GetInstance().AddAlarmWithText(kLeagueMemberLoginAlarm, update.name.c_str(), true);
    }
    member->id = update.values[0];
    member->characterId = update.values[1];
    member->online = update.bytes[0];
    member->level = update.bytes[1];
    member->zoneId = static_cast<std::int16_t>(update.value16);
    member->logoutTime = update.value64;
    member->valueByte = update.moreBytes[0];
    member->photoSelector = update.moreBytes[1];
    member->photoId = update.lastValues[0];
    member->name = update.name;
    // The league record keeps the master's name apart from the member entry, so a changed name has
    // to be written to both.
    if (leagues.IsMaster(update.values[1])) leagues.SetMasterName(update.name);
    RefreshSummaryAndMembers();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_KICK_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_KICK_RES";
    CDebugLog::ShowLog(2, kName);
    STValueBody<std::uint32_t> id;
    if (!HandlerBody::Read(packet, id, kName)) return;
    std::wstring name;
    // An unknown id has already led to a new request for the whole information, so no box is shown
    // for it.
    if (!RemoveKnownMember(id.value, name)) return;
    // The answer holds only an id; the name comes from the entry just removed.
    LeagueResultBox(kLeagueMemberKickedBox, name.c_str());
}

void PlayScene::receive_eSUB_CMD_LEAGUE_MEMBER_LEAVE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_MEMBER_LEAVE";
    CDebugLog::ShowLog(2, kName);
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, kName)) return;
    if (!CLeagueManager::GetInstance().GetMyLeagueInfo()) return;
    std::wstring name;
    // The second value is the character id. A member without a name is removed all the same, but
    // without a line.
    if (RemoveKnownMember(body.second, name) && !name.empty()) LeagueChatLine(kLeagueMemberLeftLine, {name.c_str()});
}

void PlayScene::receive_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE";
    CDebugLog::ShowLog(2, kName);
    STIdAndFlag change;
    if (!HandlerBody::Read(packet, change, kName)) return;
    // A refusal's value is the id of its box, and the member keeps the old position.
    if (change.value != 0) {
        LeagueResultBox(change.value);
        return;
    }
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    LeagueMemberInfo* member = leagues.FindMemberToUpdate(change.id);
    if (!member) {
        LeagueResynchronise();
        return;
    }
    // Needs the old position, so it comes before the assignment. Going from 3 to 0 is a dismissal;
    // 0 to 0 is not and gets the ordinary position line.
    const bool dismissed = member->position != 0 && change.firstByte == 0;
    member->position = change.firstByte;
    const std::wstring name = member->name;
    RefreshSummaryAndMembers();
    if (dismissed) {
        LeagueChatLine(kLeagueDismissedLine, {name.c_str()});
        return;
    }
    std::wstring position;
    // Looks up the name that the league currently uses for this position, so a renamed position
    // appears under its new name.
    leagues.GetPositionName(change.firstByte, position);
    LeagueChatLine(kLeaguePositionLine, {name.c_str(), position.c_str()});
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INFO_UPDATE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_INFO_UPDATE";
    CDebugLog::ShowLog(2, kName);
    STLeagueInfoUpdate update;
    if (!HandlerBody::Read(packet, update, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    const STLeagueInfo* own = leagues.GetMyLeagueInfo();
    if (!own) return;
    // The three comparisons read the stored league and have to come before UpdateLeagueValues,
    // after which old and new would be equal and no view would be refreshed.
    const bool summaryChanged = own->leagueId != update.values[0] || own->value != update.values[1] ||
                                own->fund != update.value64 || own->memberCount != update.value16;
    const bool emblemChanged = own->leagueMark != update.value;
    const bool experienceChanged = own->experience != update.lastValue64;
    // The league mark packs two 16-bit numbers into one value: 0x00050003 is logged as card(3,5),
    // low half first.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_INFO_UPDATE card(%d,%d), gold(%d), exp(%d)",
                       static_cast<int>(update.value & 0xFFFF), static_cast<int>(update.value >> 16),
                       static_cast<int>(update.value64), static_cast<int>(update.lastValue64));
    leagues.UpdateLeagueValues(update.values[0], update.values[1], static_cast<std::int64_t>(update.value64),
                               update.value16, update.value, update.lastValue64);
    auto* window = InGameWindows::Dialog<LeagueInfoDialog_cl>(kLeagueWindow);
    if (!window) return;
    // The summary is redrawn directly and so only while the window is open; the emblem and the
    // experience are raised as refresh bits on the window even when it is closed. If only the
    // experience differs, only its bit is raised.
    if (summaryChanged && window->IsOpen()) window->RefreshLeagueInfo();
    if (emblemChanged) window->RaiseRefreshBits(CLeagueManager::kRefreshEmblem);
    if (experienceChanged) window->RaiseRefreshBits(CLeagueManager::kRefreshExp);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INFO_ALERT(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_INFO_ALERT";
    CDebugLog::ShowLog(2, kName);
    STLeagueInfoAlert alert;
    if (!HandlerBody::Read(packet, alert, kName)) return;
    CPlayer* player = WorldPlayer(alert.values[0]);
    // The message can concern a player who is not in the world here; it is then logged and not
    // kept for later.
    if (!player) {
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_INFO_ALERT Player null(%d)", static_cast<int>(alert.values[0]));
        return;
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_INFO_ALERT CardValue %d, %d", static_cast<int>(alert.values[1]),
                       static_cast<int>(alert.thirdValue));
    // The mark is split as in the information update: the low 16 bits give the first icon path,
    // the high 16 bits the second. Only this player's plate changes, not the state in the league
    // manager.
    player->SetLeagueInfo(static_cast<int>(alert.values[1]), alert.leagueName,
                          CLeagueManager::GetMarkIconPath(alert.thirdValue & 0xFFFF),
                          CLeagueManager::GetMarkIconPath(alert.thirdValue >> 16));
    player->UpdateNamePlate();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_CREATE_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_CREATE_RES";
    CDebugLog::ShowLog(2, kName);
    STValueBody<std::uint64_t> seconds;
    // A time of 0 shows nothing. The league itself is set up in receive_eSUB_CMD_LEAGUE_CREATE;
    // this answer only reports a wait.
    if (!HandlerBody::Read(packet, seconds, kName) || seconds.value == 0) return;
    // Whole days, rounded down but at least 1: 200000 seconds show 2, and 3600 seconds show 1
    // rather than 0.
    const std::wstring days = Decimal(std::max<std::uint64_t>(1, seconds.value / kSecondsPerDay));
    LeagueResultBox(kLeagueCreateWaitBox, days.c_str());
}
