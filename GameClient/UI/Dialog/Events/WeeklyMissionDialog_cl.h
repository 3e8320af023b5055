#pragma once
// The weekly mission window (in-game window 86), least form: the calls the
// weekly mission manager makes on its movie, each one call on the root value
// (skipped while it is unbound), with the last values kept for the window's
// readers.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

struct TB_WEEK_DAY;

class WeeklyMissionDialog_cl : public InGameWindow_cl<WeeklyMissionDialog_cl, 86> {
public:
    static constexpr const char* kClassName = "WeeklyMissionDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "SetClearList"().
    void SetClearList();
    // "SetRewardState"(week state).
    void SetRewardState(int weekState);
    // "SetCompleteMission"(mission id).
    void SetCompleteMission(std::uint32_t missionId);
    // "CheckProgress"(day index, percent).
    void CheckProgress(int dayIndex, int percent);
    // "SetVisibleNewMark"(day index, shown).
    void SetVisibleNewMark(int dayIndex, bool shown);
    // The group header: "SetGroupInfo"(group id, day count, days passed,
    // week state, remaining time as "%02d:%02d" hours and minutes).
    void SetGroupHeader(int groupId, int dayCount, int daysPassed, int weekState, std::int64_t endTime);
    // The day's mission list: "SetMissionList"(day index, day key).
    void RefreshMissionList(int dayIndex, const TB_WEEK_DAY& day);

    int GetShownDayIndex() const { return m_iShownDayIndex; }
    int GetShownDayKey() const { return m_iShownDayKey; }
    int GetHeaderDaysPassed() const { return m_iHeaderDaysPassed; }
    int GetHeaderWeekState() const { return m_iHeaderWeekState; }

private:
    int m_iShownDayIndex = -1;
    int m_iShownDayKey = -1;
    int m_iHeaderDaysPassed = 0;
    int m_iHeaderWeekState = 0;
};
