// The attendance event and the play-time reward countdown.
#include "Manager/CAttendanceCheckManager.h"

#include <algorithm>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHECK_ACCESS_REWARD.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_INFO.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_REWARD.h"
#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace {

// Returns 0 while there is no timer, so tick arithmetic built on it still gets a defined value.
float AttendanceNow() {
    const IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() : 0.0f;
}

// Scans the table for the row whose key is the event id. Null means the event is unknown, and
// SetAttendanceInfo then ignores the record.
const TB_CHECK_ATTENDANCE_INFO* AttendanceEventRow(std::uint32_t eventId) {
    for (const TB_CHECK_ATTENDANCE_INFO& row : CTableManager::GetTable<TB_CHECK_ATTENDANCE_INFO>())
        if (row.key == eventId) return &row;
    return nullptr;
}

// The play-time threshold of a step (0 to 2) in seconds; false without row 1.
bool AttendanceThreshold(int step, std::int64_t& seconds) {
    const TB_CHECK_ACCESS_REWARD* row = CTableManager::FindCheckAccessReward(1u);
    if (!row) return false;
    const std::uint32_t thresholds[3] = {row->f2, row->f3, row->f4};
    // A step outside 0 to 2 still succeeds, with a threshold of 0, so ApplyPlayTime can accept the
    // finished step 3.
    seconds = step >= 0 && step < 3 ? static_cast<std::int64_t>(thresholds[step]) : 0;
    return true;
}

}  // namespace

CAttendanceCheckManager::CAttendanceCheckManager() { m_Record.attendValue = 1; }

// The day slots survive a reset, but GetDaySlot hides them while m_bAttendanceLoaded is false.
void CAttendanceCheckManager::Reset() {
    m_bAttendanceLoaded = false;
    m_bPlayTimeLoaded = false;
    m_bOpenPending = false;
    m_bAutoOpened = false;
    m_nAttendedDays = 0;
    m_nDayCount = 0;
    m_nPlayTimeStep = 0;
    m_nRemainSeconds = 0;
    m_fLastTick = 0.0f;
    m_nContinueReward = 0;
}

void CAttendanceCheckManager::SetAttendanceInfo(const STAttendanceInfo* record) {
    if (!record) return;
    const TB_CHECK_ATTENDANCE_INFO* row = AttendanceEventRow(record->attendanceId);
    // f2 is the event's day count; an event with no days is never marked loaded.
    if (!row || row->f2 == 0) return;
    // Must be set before the call below, because ApplyAttendanceRecord returns at once while
    // nothing is loaded.
    m_bAttendanceLoaded = true;
    m_nDayCount = static_cast<std::int32_t>(std::min<std::uint32_t>(row->f2, 0x7FFFFFFFu));
    ApplyAttendanceRecord(record);
}

void CAttendanceCheckManager::ApplyAttendanceRecord(const STAttendanceInfo* record) {
    if (!record || !m_bAttendanceLoaded) return;
    m_Record = *record;
    // A record with 0 checked days leaves the earlier attended count as it was.
    if (record->checkedDays > 0) m_nAttendedDays = record->checkedDays;
    // Fourteen slots: a longer event fills the first fourteen.
    const int days = m_nDayCount < kMaxDays ? m_nDayCount : kMaxDays;
    // Reward keys are the event id times 100 plus the day counted from 1. Event 3 with 2 checked
    // days gives keys 301 and 302 as rewarded and 303 onwards as not yet rewarded.
    for (int i = 0; i < days; ++i)
        SetDaySlot(i, record->attendanceId * 100u + static_cast<std::uint32_t>(i) + 1u, i < record->checkedDays);
}

// A key without a reward row leaves the slot untouched, so a slot becomes valid only through a key
// that the table has.
void CAttendanceCheckManager::SetDaySlot(int index, std::uint32_t key, bool rewarded) {
    if (index < 0 || index >= kMaxDays) return;
    if (!CTableManager::FindCheckAttendanceReward(key)) return;
    m_Days[index] = {key, rewarded, true};
}

const AttendanceDaySlot* CAttendanceCheckManager::GetDaySlot(int index) const {
    // Both limits matter: a short event hides slots past its last day, and a long one must not
    // read past the array.
    if (!m_bAttendanceLoaded || index < 0 || index >= m_nDayCount || index >= kMaxDays) return nullptr;
    return m_Days[index].bValid ? &m_Days[index] : nullptr;
}

void CAttendanceCheckManager::SetContinueReward(const STAttendanceContinueInfo* record) {
    if (record) m_nContinueReward = record->continueState;
}

void CAttendanceCheckManager::SetPlayTimeInfo(const STAttendancePlayTimeInfo* record) {
    if (!record) return;
    m_bPlayTimeLoaded = true;
    ApplyPlayTime(record);
}

// Takes the step and works out the seconds left from its threshold. It needs m_bPlayTimeLoaded,
// which SetPlayTimeInfo sets first.
void CAttendanceCheckManager::ApplyPlayTime(const STAttendancePlayTimeInfo* record) {
    std::int64_t threshold = 0;
    if (!m_bPlayTimeLoaded || !record || !AttendanceThreshold(record->playTimeStage, threshold)) return;
    m_nPlayTimeStep = record->playTimeStage;
    m_fLastTick = AttendanceNow();
    // Signed on purpose: a threshold of 1800 with 600 played leaves 1200, while 2000 played leaves
    // -200, which UpdatePlayTime takes as a reward that is due but not yet announced.
    if (m_nPlayTimeStep >= 0 && m_nPlayTimeStep < kDoneStep)
        m_nRemainSeconds = threshold - static_cast<std::int64_t>(record->playTimeA);
    if (m_nPlayTimeStep >= kDoneStep) {
        m_nRemainSeconds = 0;
        // The open window is refreshed here because UpdatePlayTime returns early once the last
        // step is done.
        if (AttendanceCheckDialog_cl* window = InGameWindows::Dialog<AttendanceCheckDialog_cl>(); window && window->IsOpen())
            window->RefreshPlayTime();
    }
}

// Starts again at step 0 with its full threshold, counting from now. Without loaded play-time data
// or the threshold row nothing changes.
void CAttendanceCheckManager::RestartPlayTime() {
    std::int64_t threshold = 0;
    if (!m_bPlayTimeLoaded || !AttendanceThreshold(0, threshold)) return;
    m_nPlayTimeStep = 0;
    m_fLastTick = AttendanceNow();
    m_nRemainSeconds = threshold;
}

void CAttendanceCheckManager::UpdatePlayTime() {
    if (!m_bPlayTimeLoaded || m_nPlayTimeStep < 0 || m_nPlayTimeStep >= kDoneStep) return;
    // A record that was already past its step's threshold: clamped to 0 and
    // the reward announced once (later frames find 0 and return).
    if (m_nRemainSeconds < 0) {
        m_nRemainSeconds = 0;
        m_fLastTick = 0.0f;
        if (GetInGamePanel()) RefreshAlarm();
        return;
    }
    // Exactly 0 means this step has run out already, so the alarm is not refreshed again every
    // frame.
    if (m_nRemainSeconds == 0) return;
    const float now = AttendanceNow();
    const float elapsed = now - m_fLastTick;
    const auto whole = static_cast<std::int64_t>(elapsed);
    if (whole < 1) return;
    m_nRemainSeconds -= whole;
    // Puts the tick back by the unused fraction so that no time is lost. With a last tick of 10.0
    // and now at 12.5, 2 seconds are taken off and the tick becomes 12.0.
    m_fLastTick = now - (elapsed - static_cast<float>(whole));
    if (m_nRemainSeconds <= 0) {
        m_nRemainSeconds = 0;
        m_fLastTick = 0.0f;
    }
    // The time has already been counted down by here; only the display needs the panel.
    if (!GetInGamePanel()) return;
    if (AttendanceCheckDialog_cl* window = InGameWindows::Dialog<AttendanceCheckDialog_cl>(); window && window->IsOpen()) window->RefreshPlayTime();
    if (m_nRemainSeconds <= 0) RefreshAlarm();
}

void CAttendanceCheckManager::RefreshAlarm() const {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* menu = panel ? panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex) : nullptr;
    if (!menu) return;
    // The finished step also has 0 seconds left, so the step test is what keeps its alarm off.
    const bool due = m_nRemainSeconds <= 0 && m_nPlayTimeStep >= 0 && m_nPlayTimeStep < kDoneStep;
    menu->SetAlarmCount(kAlarmId, due ? 1 : 0);
}

bool CAttendanceCheckManager::OpenPendingWindow() {
    // Cleared before the checks, so a request is used up even when the window can't be opened now.
    m_bOpenPending = false;
    AttendanceCheckDialog_cl* window = InGameWindows::Dialog<AttendanceCheckDialog_cl>();
    InGamePanel_cl* panel = GetInGamePanel();
    // An open window is refused because Toggle would close it.
    if (!m_bAttendanceLoaded || !window || window->IsOpen() || !panel) return false;
    return panel->Toggle(kWindowIndex, nullptr);
}
