#pragma once
// The character's daily missions between the server's daily-mission
// messages and the windows that show them: the quest journal's mission list
// (window 8), the quest alarm panel's mission entries (window 19) and the
// quest main alarm of the in-game panel. Missions are kept in the sort
// order below; at most four are meant to be shown in the alarm panel (the
// helper handler asks the server to hide the earliest shown one first).
//
// Other parts of the client name some operations differently; they are the
// same operations:
//   ClearMissions = ClearAll, SetMissions = AddMissions,
//   SetMissionHelper = SetMissionAlarm.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TB_DAILY_MISSION;

// The wire form of one mission (41 bytes; the unused fields are not kept).
struct DailyMissionInfo {
    std::uint32_t missionId = 0;
    std::uint8_t state = 0;
    std::uint8_t alarm = 0;
    std::uint16_t count = 0;
    std::uint32_t time1Seconds = 0;
    std::uint32_t time2Seconds = 0;
};

struct DailyMission {
    static constexpr int kStateCleared = 2;
    static constexpr int kStateComplete = 3;
    static constexpr int kTypeEvent = 3;
    const TB_DAILY_MISSION* row = nullptr;
    std::uint32_t missionId = 0;
    int state = 0;
    int count = 0;
    std::uint32_t receivedAt = 0;  // the tick (ms) of arrival
    std::int64_t openTimeMs = 0;
    std::int64_t secondTimeMs = 0;
    std::wstring category;  // by the row's type
    bool alarm = false;
};

class CDailyMissionMgr {
public:
    static constexpr std::uint32_t kTextComplete = 49959;
    static constexpr std::uint32_t kTextNotice = 49337;

    static CDailyMissionMgr& GetInstance() {
        static CDailyMissionMgr instance;
        return instance;
    }

    // Drops every mission; the journal's mission list ("ClearMissionList")
    // and the alarm panel's mission entries ("ClearAllMissionAlram") are
    // cleared.
    void ClearMissions();
    // Adds each listed mission not held whose id the table has (held ones
    // stay as they are), sorts, refreshes the journal's lines and adds the
    // alarm entry of every mission whose alarm flag is set.
    void SetMissions(const std::map<std::uint32_t, DailyMissionInfo>& missions);
    // False for an id not held; else state and count (state 2 clears the
    // second time), the journal line and the shown entry's progress; state
    // 3 shows text 49959 and a shown mission leaves the alarm panel.
    bool UpdateMission(const DailyMissionInfo& info);
    // Nothing for an id not held; else the alarm flag, the entry added or
    // removed and the journal line refreshed.
    void SetMissionHelper(std::uint32_t missionId, bool show);
    DailyMission* FindMission(std::uint32_t missionId);
    const std::vector<DailyMission>& GetMissions() const { return m_vecMissions; }
    // The minimap's daily-mission notice text (text 49337) as last shown.
    const std::wstring& GetNoticeText() const { return m_strNotice; }

    // The sort order: event missions (type 3) last by id; others by
    // district, and within a district a type-2 mission after the others,
    // type-2 missions by id.
    static bool SortsBefore(const DailyMission& a, const DailyMission& b);

private:
    void _RefreshLine(const DailyMission& mission) const;
    void _ShowNotice();

    std::vector<DailyMission> m_vecMissions;
    std::wstring m_strNotice;
};
