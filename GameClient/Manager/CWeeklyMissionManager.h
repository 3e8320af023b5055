#pragma once
// Weekly missions: groups that run for a period the server sets, each with
// up to seven days; a day opens every 24 hours after the start and brings
// its missions (in progress, completed and claimable, rewarded). The manager
// keeps the groups the server sent, works out the current day from the
// server clock and drives the weekly mission window (in-game window 86) and
// each group's alarm on the minimap: the window opens by itself once after
// entering the game when a group has begun, and closes when the current
// group's period ends while playing.
//
// An engine per-frame handler from construction to destruction.
//
// Other parts of the client name some operations differently; they are the
// same operations:
//   ClearList = Release = ClearAll, OnMissionReward = OnRewardAnswer,
//   OnWeekReward = OnWeekRewardAnswer, SelectTab = SelectDay,
//   FindMissionState = FindMission.
#include <cstdint>
#include <map>
#include <vector>

#include "Engine/VCallback.h"
#include "Manager/IntToPtrMap.h"

struct TB_WEEK_DAY;
struct STWeeklyMission;
struct STWeeklyMissionWeek;
struct STWeeklyMissionReward;
struct STWeeklyMissionWeekReward;

struct WeeklyMission {
    static constexpr std::uint8_t kInProgress = 0;
    static constexpr std::uint8_t kClaimable = 1;
    static constexpr std::uint8_t kRewarded = 2;
    std::uint32_t id = 0;
    std::uint16_t count = 0;
    std::uint8_t state = kInProgress;
    std::int64_t value = 0;
};

struct WeeklyMissionDay {
    std::uint16_t key = 0;
    std::vector<WeeklyMission> missions;
};

struct WeeklyMissionGroup {
    static constexpr std::uint8_t kWeekOpen = 0;
    static constexpr std::uint8_t kWeekClaimable = 1;
    static constexpr std::uint8_t kWeekRewarded = 2;
    std::uint8_t id = 0;
    std::uint8_t secondByte = 0;
    std::uint8_t weekState = kWeekOpen;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::map<std::uint16_t, WeeklyMissionDay> days;
};

class CWeeklyMissionManager : public IVisCallbackHandler_cl {
public:
    static constexpr int kMaxDays = 7;
    static constexpr int kNoMazeKind = 22;
    static constexpr int kAlarmHiddenMazeKind = 1;
    static constexpr std::uint32_t kTextAlarmButton = 41316;

    static CWeeklyMissionManager& GetInstance() {
        static CWeeklyMissionManager instance;
        return instance;
    }
    CWeeklyMissionManager();
    ~CWeeklyMissionManager() override;
    CWeeklyMissionManager(const CWeeklyMissionManager&) = delete;
    CWeeklyMissionManager& operator=(const CWeeklyMissionManager&) = delete;

    // Per frame while the play scene is current and activated and the
    // current group has days: the period's end hides its alarm, closes the
    // window and drops every group; a change of maze kind shows or hides
    // every group's alarm (hidden in kind 1).
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The day key open now for a group: the group's first day plus one per
    // 24 hours since its start (at most its last day); -1 without a record,
    // a server time, rows, or outside the period.
    int CurrentDayIndex(int group) const;
    // The group's day rows whose key is at most the current day.
    int CountDaysPassed(int group) const;
    WeeklyMissionGroup* FindGroup(int group);
    const WeeklyMissionGroup* FindGroup(int group) const;
    // The mission of the current group's day, or null.
    WeeklyMission* FindMission(int dayKey, std::uint32_t missionId);
    bool HasStarted() const { return m_nDaysPassed > 0; }

    // The server's four messages (50, 1-4).
    void OnGroupMessage(const STWeeklyMissionWeek& record);
    void OnMissionUpdate(const STWeeklyMission& record);
    void OnRewardAnswer(const STWeeklyMissionReward& record);
    void OnWeekRewardAnswer(const STWeeklyMissionWeekReward& record);

    // The group's minimap alarm: visible while a day is open, its text and
    // its button text 41316.
    void ShowGroupAlarm(int group);
    // The window for a group (-1: the current one) opened and redrawn.
    void RefreshDialog(int group);
    // The window's day tab (0 to 6).
    void SelectDay(int index);
    // The window's mission list of a day key (-1: the current day).
    void RefreshMissionList(int day);
    // The window's per-day progress of the current group.
    void UpdateDayProgress();
    // The new marks, the week state (when asked) and the minimap's alarm
    // text and count of a group.
    void UpdateGroupState(int group, bool updateWeekState);
    // Every group's alarm hidden, the groups and the day rows dropped; the
    // current group stays.
    void ClearAll();
    // ClearAll and every value back as constructed (no current group).
    void Reset();

    // The play scene's activation in a district or a maze of kind 5: true
    // once when a group has begun and the automatic opening is due (the flag
    // is then spent); the next update calls RefreshDialog(-1).
    bool TakeOpenAtEntry();

    const std::map<std::uint8_t, WeeklyMissionGroup>& GetGroups() const { return m_mapGroups; }
    int GetCurrentGroup() const { return m_nCurrentGroup; }
    int GetSelectedDay() const { return m_nSelectedDay; }
    int GetDaysPassed() const { return m_nDaysPassed; }
    int GetDayCount() const { return m_nDayCount; }
    int GetDayKey(int index) const { return index >= 0 && index < kMaxDays ? m_aDayKeys[index] : 0; }
    bool IsOpenAtEntry() const { return m_bOpenAtEntry; }
    // The auto-opened flag: set when the play scene opened the window at
    // entry, cleared when the window closes.
    bool WasOpenedAtEntry() const { return m_bOpenedAtEntry; }
    void ClearOpenedAtEntry() { m_bOpenedAtEntry = false; }
    const IntToPtrMap<const TB_WEEK_DAY>& GetDayRows() const { return m_mapDays; }

private:
    static std::int64_t _ServerNow();
    // The group's day rows in key order.
    static std::vector<const TB_WEEK_DAY*> _DayRowsOf(int group);

    std::map<std::uint8_t, WeeklyMissionGroup> m_mapGroups;
    IntToPtrMap<const TB_WEEK_DAY> m_mapDays;
    int m_nCurrentGroup = -1;
    int m_nSelectedDay = 0;
    int m_aDayKeys[kMaxDays] = {};
    int m_nDaysPassed = 0;
    int m_nDayCount = 0;
    int m_nLastMazeKind = kNoMazeKind;
    bool m_bOpenAtEntry = false;
    bool m_bOpenedAtEntry = false;
    bool m_bRegistered = false;
};
