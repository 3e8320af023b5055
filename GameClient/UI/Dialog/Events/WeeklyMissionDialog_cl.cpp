#include "UI/Dialog/Events/WeeklyMissionDialog_cl.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_WEEK_DAY.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(WeeklyMissionDialog_cl);

std::span<const UICallbackEntry> WeeklyMissionDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadWeeklyMission"),
    };
    return kTable;
}

void WeeklyMissionDialog_cl::SetClearList() { InvokeRoot("SetClearList"); }

void WeeklyMissionDialog_cl::SetRewardState(int weekState) {
    m_iHeaderWeekState = weekState;
    InvokeRoot("SetRewardState", {static_cast<double>(weekState)});
}

void WeeklyMissionDialog_cl::SetCompleteMission(std::uint32_t missionId) {
    InvokeRoot("SetCompleteMission", {static_cast<double>(missionId)});
}

void WeeklyMissionDialog_cl::CheckProgress(int dayIndex, int percent) {
    InvokeRoot("CheckProgress", {static_cast<double>(dayIndex), static_cast<double>(percent)});
}

void WeeklyMissionDialog_cl::SetVisibleNewMark(int dayIndex, bool shown) {
    InvokeRoot("SetVisibleNewMark", {static_cast<double>(dayIndex), shown});
}

void WeeklyMissionDialog_cl::SetGroupHeader(int groupId, int dayCount, int daysPassed, int weekState,
                                            std::int64_t endTime) {
    m_iHeaderDaysPassed = daysPassed;
    m_iHeaderWeekState = weekState;
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    const std::int64_t remaining = std::max<std::int64_t>(endTime - now, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::min<std::int64_t>(remaining / 3600, 99999)),
                  static_cast<int>((remaining % 3600) / 60));
    InvokeRoot("SetGroupInfo", {static_cast<double>(groupId), static_cast<double>(dayCount),
                                static_cast<double>(daysPassed), static_cast<double>(weekState), text});
}

void WeeklyMissionDialog_cl::RefreshMissionList(int dayIndex, const TB_WEEK_DAY& day) {
    m_iShownDayIndex = dayIndex;
    m_iShownDayKey = day.key;
    InvokeRoot("SetMissionList", {static_cast<double>(dayIndex), static_cast<double>(day.key)});
}
