/*
 * Keeps, for each raid group, an open flag and a countdown in minutes to the next change, and
 * drives the minimap alarm from them. Init takes the groups from the table, so it has to run
 * before Update has anything to work on. Update either steps a countdown by one or, when forced or
 * when the countdown has run out, scans the day's windows against the server clock and sets the
 * state anew.
 */
#include "Manager/CRaidOpenTimeManager.h"

#include <ctime>

#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// The server time in local calendar time; false without a clock or when the
// time cannot be converted (clockSet tells which).
bool RaidServerLocalTime(std::tm& out, bool& clockSet) {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clockSet = clock.IsValid();
    if (!clockSet) return false;
    const std::time_t t = static_cast<std::time_t>(clock.GetServerTime());
    return localtime_r(&t, &out) != nullptr;
}

MiniMapControl_cl* RaidMiniMap(InGamePanel_cl* panel) {
    // A missing panel gives null, which lets the two helpers below do nothing instead of
    // dereferencing it.
    return panel ? panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex) : nullptr;
}

void RaidHideAlarm(InGamePanel_cl* panel) {
    if (MiniMapControl_cl* map = RaidMiniMap(panel)) map->SetVisibleRaidAlarm(false);
}

void RaidSetAlarmText(InGamePanel_cl* panel, const CRaidOpenTimeManager::GroupState& state) {
    if (MiniMapControl_cl* map = RaidMiniMap(panel)) map->SetRaidAlarmText(FormatUITextNumberW(state.nTextId, state.nMinutesLeft));
}

}  // namespace

void CRaidOpenTimeManager::Init() {
    m_Groups.clear();
    // The key is group * 10000 + weekday * 100 + window number, so 30302 gives group 3. A group
    // has many rows; emplace ignores the ones after the first.
    for (const TB_MAZE_OPENCONTROL& row : CTableManager::GetTable<TB_MAZE_OPENCONTROL>())
        m_Groups.emplace(static_cast<std::uint16_t>(row.key / 10000), GroupState{});
}

int CRaidOpenTimeManager::GetServerDayOfWeek() {
    std::tm tm{};
    bool set = false;
    if (!RaidServerLocalTime(tm, set)) return 0;
    return tm.tm_wday + 1;
}

int CRaidOpenTimeManager::GetServerHour() {
    std::tm tm{};
    bool set = false;
    // Without a clock the hour is 0, and -1 marks a time that could not be converted.
    if (!RaidServerLocalTime(tm, set)) return set ? -1 : 0;
    return tm.tm_hour;
}

int CRaidOpenTimeManager::GetServerMinute() {
    std::tm tm{};
    bool set = false;
    if (!RaidServerLocalTime(tm, set)) return set ? -1 : 0;
    return tm.tm_min;
}

void CRaidOpenTimeManager::Update(bool force) {
    if (!force) ++m_iMinuteChanges;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    const int day = GetServerDayOfWeek();
    // Day 0 means there is no usable server time. Stopping here also keeps the fallback values of
    // the hour and minute out of the sum below.
    if (day <= 0) return;
    const int now = GetServerHour() * 60 + GetServerMinute();
    for (auto& [group, state] : m_Groups) {
        bool recompute = force;
        if (!force) {
            // An unforced call stands for one minute passed. A count at 0 or below is rescanned on
            // each call, so a group with no window left today keeps looking until one turns up.
            state.nMinutesLeft -= 1;
            recompute = state.nMinutesLeft <= 0;
        }
        if (!recompute) {
            if (state.bOpen) RaidSetAlarmText(panel, state);
            continue;
        }
        for (int i = 1; i <= kWindowsPerDay; ++i) {
            const std::uint32_t key = static_cast<std::uint32_t>(group) * 10000u + static_cast<std::uint32_t>(day) * 100u +
                                      static_cast<std::uint32_t>(i);
            const TB_MAZE_OPENCONTROL* row = CTableManager::FindMazeOpenControl(key);
            // Windows are numbered from 1 without gaps, and the scan relies on rising start times:
            // it ends at the first missing number or the first window still ahead.
            if (!row) break;
            // The start is written as hour * 100 + minute: 1930 becomes 19 and 30, which is minute
            // 1170 of the day.
            const int startHour = row->startTime / 100, startMinute = row->startTime % 100;
            const int start = startHour * 60 + startMinute;
            if (now < start) {
                state.nMinutesLeft = start - now;
                if (state.bOpen) {
                    state.bOpen = false;
                    RaidHideAlarm(panel);
                }
                break;
            }
            // Minutes past 59 carry into the hour: 19:30 plus 90 minutes gives 20 and 60, then
            // 21:00, so the end is 1260.
            int endHour = startHour + row->durationMinutes / 60, endMinute = startMinute + row->durationMinutes % 60;
            endHour += endMinute / 60;
            endMinute %= 60;
            const int end = endHour * 60 + endMinute;
            // The closing minute still counts as open, with 0 minutes left; the next call drops
            // the count to -1 and the rescan moves past this window.
            if (end < now) {
                if (state.bOpen) {
                    state.bOpen = false;
                    RaidHideAlarm(panel);
                }
                continue;
            }
            state.bOpen = true;
            state.nMinutesLeft = end - now;
            state.nTextId = row->textId;
            if (MiniMapControl_cl* map = RaidMiniMap(panel)) {
                map->SetVisibleRaidAlarm(true);
                map->SetVisibleRaidAlarmText(true);
            }
            RaidSetAlarmText(panel, state);
            break;
        }
    }
}
