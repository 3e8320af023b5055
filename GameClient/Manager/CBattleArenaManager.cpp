/*
 * Takes the player through arena matching, from the queue to a made match to the start of the
 * battle, and keeps the day's opening and closing times. The On... handlers record the matching
 * status, the battle stage and the member lists, and bring the windows, message boxes and loading
 * screen into line with them. A made match sets stage 1, OnPlaySceneActivated moves it to 2, and
 * UpdateStartWait counts only in stage 2; SetBattleStage(3) takes the waiting display down. Maze
 * and PvP matches have separate member lists, and m_nMatchingType selects which one applies. The
 * schedule is separate: SetSchedule fills it, and OnServerSecond announces each time as it passes
 * and moves the times on by a day.
 */
#include "Manager/CBattleArenaManager.h"

#include <cstdio>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLoadingTipManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/SmallCodecs.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Maze/BattleArenaAutoMatchingDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaHud_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

std::int32_t CBattleArenaManager::s_nSpecialMaze = 0;

namespace {

// The server clock's time, 0 while it is not valid.
std::int64_t ArenaServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // Callers read 0 as "no time known" and leave the schedule alone.
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

template <class T>
T* ArenaWindow(InGamePanel_cl* panel, int index) {
    // Accepts a null panel, so callers can test the returned window alone.
    return panel ? panel->GetDialogAs<T>(index) : nullptr;
}

bool ArenaWindowOpen(InGamePanel_cl* panel, int index) {
    auto* dialog = ArenaWindow<QuillmarchDialogBase_cl>(panel, index);
    return dialog && dialog->IsOpen();
}

// The tb_Common 30002 countdown, truncated; 0 without the row.
int ArenaEnterCountDown() {
    const TB_COMMON* row = CTableManager::FindCommon(CBattleArenaManager::kEnterCountDownRow);
    return row ? static_cast<int>(row->value) : 0;
}

std::wstring ArenaUIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    // A missing row gives an empty string rather than an error; GetQueueText tests for that.
    return row ? std::wstring(row->text) : std::wstring();
}

void ArenaShowBox(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

}  // namespace

void CBattleArenaManager::Release() {
    ClearBattleState();
    m_nMatchingType = kTypeMaze;
    m_fStartWait = 0.0f;
    m_ScoreList.clear();
    ClearSchedule();
    // ClearSchedule empties the times but not this flag, so it is dropped separately.
    m_Schedule.m_bValid = false;
}

// ---- Matching ------------------------------------------------------------------

void CBattleArenaManager::ClearBattleState() {
    // The matching type and the start wait are not touched here; Release resets those itself.
    m_nMatchingStatus = 0;
    m_nBattleStage = 0;
    m_nSelectedArenaId = 0;
    m_nContentId = 0;
    m_MazeMembers.clear();
    m_PvpMembers.clear();
}

// With closeWindow false only the state is cleared. The leaving handlers use that so the matching
// window can stay up with its cancelled state.
void CBattleArenaManager::ResetMatching(bool closeWindow) {
    ClearBattleState();
    if (!closeWindow) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (ArenaWindowOpen(panel, kAutoMatchingWindow)) panel->Toggle(kAutoMatchingWindow, nullptr);
}

// Shared entry into the queue: stores the queued state, opens the matching window if it is closed
// and closes the arena window if it is open.
void CBattleArenaManager::_EnterMatching(int type, bool clearCounters) {
    m_nMatchingStatus = kStatusQueued;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* automatic = ArenaWindow<BattleArenaAutoMatchingDialog_cl>(panel, kAutoMatchingWindow)) {
        automatic->StoreMatchingState(kStateQueued);
        if (clearCounters) automatic->ClearMatching();
        if (!automatic->IsOpen()) panel->Toggle(kAutoMatchingWindow, nullptr);
    }
    if (ArenaWindowOpen(panel, kArenaWindow)) {
        // The type is taken over only when the arena window is open; otherwise the earlier type
        // stays in force.
        m_nMatchingType = type;
        panel->Toggle(kArenaWindow, nullptr);
    }
}

void CBattleArenaManager::OnMazeMatchingEntered() { _EnterMatching(kTypeMaze, false); }

// Unlike the maze queue, this also clears the matching window's counters.
void CBattleArenaManager::OnPvpMatchingEntered() { _EnterMatching(kTypePvp, true); }

// Here record.first is the character who left. The player's own leaving ends the matching at once;
// another's leaving ends it only when too few members remain.
void CBattleArenaManager::OnMazeMatchingLeft(const STTwoIdsAndByte& record) {
    if (record.value == 2) ArenaShowBox(kMazeLeftBox);
    bool ends = record.first == (g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u);
    if (!ends) {
        m_MazeMembers.erase(record.first);
        // Five members becoming four carry on, four becoming three end it. An empty list is also
        // below four, so any leaving ends the matching then.
        ends = m_MazeMembers.size() < 4;
    }
    if (!ends) return;
    if (auto* automatic = ArenaWindow<BattleArenaAutoMatchingDialog_cl>(GetInGamePanel(), kAutoMatchingWindow))
        automatic->SetMatchingState(kStateCancelled);
    ResetMatching(false);
}

// Answer to the box shown by OnPvpMatchingLeft. Button 0 queues again for the selected arena; any
// other button just brings the arena window back.
bool CBattleArenaManager::AnswerPvpRequeue(int button) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* arena = ArenaWindow<BattleArenaDialog_cl>(panel, kArenaWindow);
    if (button != 0) {
        if (arena && !arena->IsOpen()) panel->Toggle(kArenaWindow, nullptr);
        return true;
    }
    const int selected = arena ? arena->GetSelectedArenaId() : GetInstance().m_nSelectedArenaId;
    const TB_BATTLE_ARENA_INFO* info = CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(selected));
    // The rows are chained: the arena row's target selects the role row, and the request needs
    // both, so a gap in either table stops it here with a log line.
    const TB_PVP_ROLE* role = info ? CTableManager::FindPvPRole(info->target) : nullptr;
    if (!info || !role) {
        CDebugLog::ShowLog(2, "AnswerPvpRequeue>> no arena or role row for arena %d", selected);
        return false;
    }
    STPvpMatchingEnterRequest request;
    request.values16[0] = info->key;
    request.values16[1] = role->key;
    request.valueByte = role->matchingValue;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_ENTER(request);
    return true;
}

// Here record.second is the character who left, not record.first as in the maze handler. Without
// the arena window the message has no effect.
void CBattleArenaManager::OnPvpMatchingLeft(const STTwoIdsAndByte& record) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!ArenaWindow<BattleArenaDialog_cl>(panel, kArenaWindow)) return;
    if (record.value == 0) {
        // The handler captures nothing, so it holds no pointer to this object or its windows while
        // the box waits for an answer.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kPvpLeftBox, kPvpLeftBox, [](int button) { AnswerPvpRequeue(button); });
    } else if (record.value == 5) {
        return;
    }
    // Another member's leaving only shortens the list; PvP has no minimum that ends the matching,
    // as the maze has.
    if (record.second != (g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u)) {
        m_PvpMembers.erase(record.second);
        return;
    }
    if (auto* automatic = ArenaWindow<BattleArenaAutoMatchingDialog_cl>(panel, kAutoMatchingWindow)) {
        automatic->SetMatchingState(kStateCancelled);
        automatic->ClearMatching();
    }
    ResetMatching(false);
}

// Replaces the maze member list, closes the matching windows and fills the loading screen from the
// new list.
void CBattleArenaManager::OnMazeMatchMade(const STMatchResult& record) {
    m_nMatchingStatus = kStatusMatched;
    m_nBattleStage = 1;
    m_MazeMembers.clear();
    // Set before the calls below, since both the battle operation setup and the loading tip are
    // chosen by this id.
    m_nContentId = record.value16;
    // emplace keeps the first entry when an id occurs twice.
    for (const STMatchMemberInfo& member : record.members) m_MazeMembers.emplace(member.id, member);

    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* automatic = ArenaWindow<BattleArenaAutoMatchingDialog_cl>(panel, kAutoMatchingWindow)) {
        automatic->SetMatchingState(kStateMatched);
        if (automatic->IsOpen()) panel->Toggle(kAutoMatchingWindow, nullptr);
    }
    if (ArenaWindowOpen(panel, kArenaWindow)) panel->Toggle(kArenaWindow, nullptr);
    if (m_nMatchingType == kTypeMaze) CBattleOperationManager::GetInstance().Setup(m_nContentId);

    if (auto* loading = dynamic_cast<LoadingPanel_cl*>(UIManager::FindPanel(LoadingPanel_cl::kClassName))) {
        std::wstring tip;
        std::string image, cover;
        CLoadingTipManager::GetInstance().GetTipFor(m_nContentId, tip, image, cover);
        const std::uint32_t own = (g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0u);
        std::vector<LoadingUserInfo> rows;
        for (const auto& [id, member] : m_MazeMembers) {
            LoadingUserInfo row;
            row.nCharacter = member.bytes[0];
            row.nPortraitSet = member.bytes[2];
            // The bytes are not in display order: the level is byte 1 and the portrait set is byte
            // 2.
            row.nLevel = member.bytes[1];
            row.nPhotoItemId = static_cast<int>(member.values[0]);
            // Only the player's own name is shown in full; the other members' names are masked.
            row.sName = id == own ? member.name : MaskNameW(member.name.c_str(), false);
            rows.push_back(std::move(row));
        }
        loading->SetBattleInfo(m_nMatchingType, tip, rows);
    }
    if (auto* board = ArenaWindow<BattleArenaScoreBoard_cl>(panel, BattleArenaScoreBoard_cl::kWindowIndex))
        board->Preload();
    if (auto* alarm = ArenaWindow<BattleArenaKillAlarm_cl>(panel, BattleArenaKillAlarm_cl::kWindowIndex))
        alarm->Preload();
    const int box = CForceMgr::GetInstance().IsPartyAutoMatched() ? kMazeMatchedPartyBox : kMazeMatchedBox;
    if (MessageBoxDialog_cl* dialog = UIManager::GetInstance().GetMessageBox())
        dialog->ShowMessageBoxEx(box, nullptr, nullptr, nullptr, 0, 0.0f, false);
}

// The PvP counterpart of OnMazeMatchMade. It also enters the battle room, starts the entry
// countdown and stops what the player's character is doing.
void CBattleArenaManager::OnPvpMatchMade(const STPvpMatchList& record) {
    m_nMatchingStatus = kStatusMatched;
    m_nBattleStage = 1;
    m_PvpMembers.clear();
    m_nContentId = record.value16;
    // Keyed by matchValueB, so this must be the same id that OnPvpMatchingLeft receives in
    // record.second, or its erase finds nothing.
    for (const STPvpMatchEntry& member : record.entries) m_PvpMembers.emplace(member.matchValueB, member);
    // Comes after the list and content id are filled, because both are handed to the room.
    CBattleRoomManager::GetInstance().EnterRoom(static_cast<std::uint16_t>(m_nContentId), m_PvpMembers);

    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) {
        panel->SetBattleRoomEnterCountDown(ArenaEnterCountDown());
        if (auto* automatic = ArenaWindow<BattleArenaAutoMatchingDialog_cl>(panel, kAutoMatchingWindow)) {
            automatic->SetMatchingState(kStateMatched);
            automatic->ClearMatching();
            if (automatic->IsOpen()) panel->Toggle(kAutoMatchingWindow, nullptr);
        }
        if (ArenaWindowOpen(panel, kArenaWindow)) panel->Toggle(kArenaWindow, nullptr);
    }
    if (auto* loading = dynamic_cast<LoadingPanel_cl*>(UIManager::FindPanel(LoadingPanel_cl::kClassName))) {
        std::wstring tip;
        std::string image, cover;
        CLoadingTipManager::GetInstance().GetTipFor(m_nContentId, tip, image, cover);
        std::vector<LoadingUserInfo> rows;
        for (const auto& [id, member] : m_PvpMembers) {
            LoadingUserInfo row;
            row.nCharacter = member.matchByteA;
            row.nPortraitSet = member.matchByteC;
            row.nLevel = member.matchByteB;
            row.nRecord = static_cast<int>(member.matchValueG);
            row.nPhotoItemId = static_cast<int>(member.matchValueC);
            // Names are passed on unmasked here, unlike in the maze list.
            row.sName = member.matchName;
            row.nTitleId1 = static_cast<int>(member.matchValueD);
            row.nTitleId2 = static_cast<int>(member.matchValueE);
            rows.push_back(std::move(row));
        }
        loading->SetBattleRoomInfo(cover, rows);
    }
    // A social item in use is stopped first, then UI input is unlocked and movement halted, so the
    // character doesn't carry an action over into the match.
    if (CMyPlayer* me = GetMyPlayer()) {
        if (me->GetSocialObjectID() != 0) me->StopSocialItem();
        me->SetUIInputLock(false);
        me->StopMoving();
    }
    CUISoundManager::PlayPvpSound("BR/Fight", 4);
}

// A friendly match has no queue, so it goes straight to matched. The type must be set here because
// _EnterMatching is not involved.
void CBattleArenaManager::OnFriendlyPvpStarted() {
    m_nMatchingStatus = kStatusMatched;
    m_nBattleStage = 1;
    m_nMatchingType = kTypePvp;
}

// Only the status and stage go back; the type, content id and member lists stay until something
// else clears them.
void CBattleArenaManager::OnFriendlyPvpEnded() {
    m_nMatchingStatus = 0;
    m_nBattleStage = 0;
}

// Stage 2 puts up the waiting box for the matching type and locks the cursor mode; stage 3 removes
// that box. Other values are only stored.
void CBattleArenaManager::SetBattleStage(int stage) {
    m_nBattleStage = stage;
    InGamePanel_cl* panel = GetInGamePanel();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (stage == 2) {
        // Any other type gives 0, which means no box, though the cursor is still locked below.
        const int id = m_nMatchingType == kTypeMaze ? kMatchingWaitBox : m_nMatchingType == kTypePvp ? kPvpWaitBox : 0;
        if (id != 0) ArenaShowBox(id);
        if (panel) panel->SetCursorModeLock(true);
        return;
    }
    if (stage != 3) return;
    if (m_nMatchingType == kTypeMaze) {
        // The current box is compared first so that a different message that has replaced the
        // waiting box is left alone.
        if (box && box->GetCurrentBoxId() == kMatchingWaitBox) box->RemoveIfOpen(kMatchingWaitBox);
        if (panel) {
            // The lock is released before the mode is changed, so the change is not made under the
            // lock.
            panel->SetCursorModeLock(false);
            if (panel->IsUIMode()) panel->SetCursorMode(false);
        }
    } else if (m_nMatchingType == kTypePvp) {
        if (box && box->GetCurrentBoxId() == kPvpWaitBox) box->RemoveIfOpen(kPvpWaitBox);
    }
}

void CBattleArenaManager::OnPlaySceneActivated() {
    // Only a freshly made match passes. Stage 2 is set below, so activating the scene again does
    // not restart the wait.
    if (m_nBattleStage != 1) return;
    m_nMatchingStatus = kStatusInZone;
    std::size_t count = 0;
    if (m_nMatchingType == kTypePvp) count = m_PvpMembers.size();
    else if (m_nMatchingType == kTypeMaze) count = m_MazeMembers.size();
    else return;
    // Without members the stage stays at 1 and no waiting box appears, although the status already
    // says the player is in the zone.
    if (count < 1) return;
    SetBattleStage(2);
    // Starts the count that UpdateStartWait adds to from now on in stage 2.
    m_fStartWait = 0.0f;
}

// Adds up frame time in stage 2 and sends the start message when the wait is over.
void CBattleArenaManager::UpdateStartWait(float seconds) {
    if (m_nBattleStage != 2) return;
    float wait = 0.0f;
    if (m_nMatchingType == kTypePvp && !m_MazeMembers.empty()) wait = 5.0f;
    else if (m_nMatchingType == kTypePvp && !m_PvpMembers.empty()) wait = 3.0f;
    // Ends the call both when no wait applies (0) and when it has already run out, which is why
    // the message goes out once. With a wait of 3.0, a count of 2.9 plus 0.2 gives 3.1 and sends;
    // the next call finds 3.0 not above 3.1 and returns.
    if (!(wait > m_fStartWait)) return;
    m_fStartWait += seconds;
    if (m_fStartWait >= wait) CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_COMPLETE_MAZE_START_GAME();
}

// The text is cleared first, so every early return leaves it empty: no server time, a type other
// than PvP, no arena window, or a missing row or name.
void CBattleArenaManager::GetQueueText(int type, std::wstring& out) const {
    out.clear();
    if (ArenaServerNow() <= 0 || type != kTypePvp) return;
    auto* arena = ArenaWindow<BattleArenaDialog_cl>(GetInGamePanel(), kArenaWindow);
    if (!arena) return;
    // Uses the arena selected in the window at this moment, not m_nSelectedArenaId.
    const TB_BATTLE_ARENA_INFO* row =
        CTableManager::FindBattleArenaInfo(static_cast<std::uint16_t>(arena->GetSelectedArenaId()));
    if (!row) return;
    const std::wstring name = ArenaUIText(row->nameTextId);
    if (name.empty()) return;
    if (!CTableManager::FindUIString(kQueueText)) return;
    out = FormatUITextW(kQueueText, {name.c_str()});
}

void CBattleArenaManager::GetMatchedText(int type, std::wstring& out) const {
    out.clear();
    if (type == kTypePvp) {
        if (!CTableManager::FindUIString(kPvpMatchedText)) return;
        wchar_t digits[16];
        // Padded to two digits, so a countdown of 5 reads "05".
        std::swprintf(digits, 16, L"%02d", ArenaEnterCountDown());
        out = FormatUITextW(kPvpMatchedText, {digits});
    } else if (type == kTypeMaze) {
        out = ArenaUIText(kMazeMatchedText);
    }
}

void CBattleArenaManager::GetCancelledText(int type, std::wstring& out) const {
    out.clear();
    if (type == kTypePvp) out = ArenaUIText(kPvpCancelledText);
    else if (type == kTypeMaze) out = ArenaUIText(kMazeCancelledText);
}

// The pointer leads into the member map, so it must not be kept past an erase or clear, such as
// the next match or a reset.
const STMatchMemberInfo* CBattleArenaManager::FindMazeMember(std::uint32_t characterId) const {
    auto found = m_MazeMembers.find(characterId);
    return found == m_MazeMembers.end() ? nullptr : &found->second;
}

// ---- The open schedule -----------------------------------------------------------

void CBattleArenaManager::ClearSchedule() {
    for (int i = 0; i < BattleArenaSchedule::kTimes; ++i) {
        m_Schedule.m_Times[i] = 0;
        m_Schedule.m_IsOpening[i] = false;
        m_Schedule.m_Announced[i] = false;
    }
}

// Stores each window k as a pair: opening at 2k, closing at 2k + 1, so window 1 uses entries 2 and
// 3. The other schedule methods rely on this layout.
void CBattleArenaManager::SetSchedule(const STMatchStateInfo& record) {
    const std::int64_t now = ArenaServerNow();
    // Without a server time the passed entries can't be told from the coming ones, so the old
    // schedule is kept.
    if (now <= 0) return;
    ClearSchedule();
    for (int k = 0; k < STMatchStateInfo::kWindows; ++k) {
        const auto open = static_cast<std::int64_t>(record.windows[k].startTime);
        const auto close = static_cast<std::int64_t>(record.windows[k].endTime);
        // A window lacking either time is skipped and its entries stay 0, which later steps take
        // as unused.
        if (open <= 0 || close <= 0) continue;
        m_Schedule.m_Times[2 * k] = open;
        m_Schedule.m_Times[2 * k + 1] = close;
        m_Schedule.m_IsOpening[2 * k] = true;
        m_Schedule.m_IsOpening[2 * k + 1] = false;
        // Times already past count as announced, so a schedule received while the arena is open
        // stays silent about the opening and still announces the closing.
        m_Schedule.m_Announced[2 * k] = open <= now;
        m_Schedule.m_Announced[2 * k + 1] = close <= now;
    }
    if (auto* arena = ArenaWindow<BattleArenaDialog_cl>(GetInGamePanel(), kArenaWindow); arena && arena->IsOpen())
        arena->RefreshContentsList();
    m_Schedule.m_bValid = true;
}

// A window without both times counts as not ended, so the answer is then false.
bool CBattleArenaManager::HaveAllPeriodsEnded(std::int64_t now) const {
    for (int k = 0; k < STMatchStateInfo::kWindows; ++k) {
        const std::int64_t open = m_Schedule.m_Times[2 * k], close = m_Schedule.m_Times[2 * k + 1];
        // Strictly earlier: with a close at 1000 the period has not ended at second 1000, only at
        // 1001, which leaves that second for the closing announcement.
        if (open <= 0 || close <= 0 || !(close < now)) return false;
    }
    return true;
}

// Moves each set time on by 86400 seconds, one day, and works out afresh which of them are past.
void CBattleArenaManager::AdvanceScheduleOneDay() {
    const std::int64_t now = ArenaServerNow();
    if (now <= 0 || !m_Schedule.m_bValid) return;
    for (int i = 0; i < BattleArenaSchedule::kTimes; ++i) {
        if (m_Schedule.m_Times[i] <= 0) continue;
        m_Schedule.m_Times[i] += 86400;
        m_Schedule.m_IsOpening[i] = i % 2 == 0;
        // If a time is still past after the move it stays marked, so a schedule several days old
        // is not announced; OnServerSecond moves it one more day with each call until it is
        // current.
        m_Schedule.m_Announced[i] = m_Schedule.m_Times[i] <= now;
    }
    m_Schedule.m_bValid = true;
}

void CBattleArenaManager::OnServerSecond() {
    // Counted on each call, even when there is no server time and nothing else is done.
    ++m_iSecondSteps;
    const std::int64_t now = ArenaServerNow();
    if (now <= 0) return;
    const CServerOptionManager& switches = CServerOptionManager::GetInstance();
    if (!switches.IsLoaded() || switches.GetOption(kScheduleSwitch) == 0 || !m_Schedule.m_bValid) return;
    // Done before the search below, so that it looks at the new day's times.
    if (HaveAllPeriodsEnded(now)) AdvanceScheduleOneDay();
    InGamePanel_cl* panel = GetInGamePanel();
    for (int i = 0; i < BattleArenaSchedule::kTimes; ++i) {
        const std::int64_t at = m_Schedule.m_Times[i];
        if (at <= 0 || at > now || m_Schedule.m_Announced[i]) continue;
        const std::wstring text = ArenaUIText(m_Schedule.m_IsOpening[i] ? kOpeningText : kClosingText);
        if (auto* menu = ArenaWindow<QuickMenuDialog_cl>(panel, 32)) menu->SetBattleArenaAlarm(text.c_str());
        // Marked even when the quick menu is missing, so the text is not tried again later.
        m_Schedule.m_Announced[i] = true;
        // One announcement per call: if two times are due together, the second follows on the next
        // call rather than overwriting the first at once.
        break;
    }
    if (!panel) return;
    if (auto* arena = ArenaWindow<BattleArenaDialog_cl>(panel, kArenaWindow); arena && arena->IsOpen()) {
        std::wstring text;
        GetScheduleText(2, text);
        arena->SetEnabledMatchBtn(IsScheduleOpen(2));
        arena->SetBattleArenaInfoMessageText(text);
    }
    if (auto* automatic = ArenaWindow<BattleArenaAutoMatchingDialog_cl>(panel, kAutoMatchingWindow);
        automatic && automatic->IsOpen() && automatic->GetMatchingState() == kStateQueued)
        automatic->SetMatchingState(kStateQueued);
}

bool CBattleArenaManager::IsScheduleOpen(int) const { return false; }

void CBattleArenaManager::GetScheduleText(int, std::wstring& out) const { out.clear(); }
