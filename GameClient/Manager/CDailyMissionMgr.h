#pragma once
// The character's daily missions between the server's daily-mission
// messages and the windows that show them: the quest journal's mission list
// (window 8), the quest alarm panel's mission entries (window 19), the quest
// main alarm of the in-game panel and the minimap's daily-mission balloon.
// Missions are kept in the sort order below; at most four are meant to be
// shown in the alarm panel (the helper answer asks the server to hide the
// earliest shown one first).
//
// An engine per-frame handler from construction to destruction: once per
// character entry, after the share points arrived, it shows the minimap's
// balloon.
//
// Other parts of the client name some operations differently; they are the
// same operations:
//   ClearMissions = ClearAll, SetMissions = AddMissions,
//   SetMissionHelper = SetMissionAlarm.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/VCallback.h"

struct TB_DAILY_MISSION;
struct TB_QUEST_SCRIPT;
class QuestDialog_cl;
class QuestAlramDialog_cl;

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
    const TB_QUEST_SCRIPT* questScript = nullptr;  // null when the row is missing
    std::wstring placeName;                        // the district's name; empty when missing
    std::uint32_t missionId = 0;
    int state = 0;
    int count = 0;
    std::uint32_t receivedAt = 0;  // the tick (ms) of arrival
    std::int64_t openTimeMs = 0;
    std::int64_t secondTimeMs = 0;
    std::wstring category;  // by the row's type: text 70100, 70101 or 49920
    bool alarm = false;
};

class CDailyMissionMgr : public IVisCallbackHandler_cl {
public:
    static constexpr std::uint32_t kTextComplete = 49959;
    static constexpr std::uint32_t kTextNotice = 49337;
    static constexpr std::uint32_t kTextCategoryDaily = 70100;
    static constexpr std::uint32_t kTextCategoryDistrict = 70101;
    static constexpr std::uint32_t kTextCategoryEvent = 49920;
    // Switching on one more alarm while this many are on hides the first.
    static constexpr int kShownMissionLimit = 4;

    static CDailyMissionMgr& GetInstance() {
        static CDailyMissionMgr instance;
        return instance;
    }
    CDailyMissionMgr();
    ~CDailyMissionMgr() override;
    CDailyMissionMgr(const CDailyMissionMgr&) = delete;
    CDailyMissionMgr& operator=(const CDailyMissionMgr&) = delete;

    // Per frame while the play scene is current and activated: once, when
    // the balloon was not shown since the last entry and the share points
    // are loaded, the minimap's balloon, its talk box and text 49337.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Drops every mission; the journal's mission list ("ClearMissionList")
    // and the alarm panel's mission entries ("ClearAllMissionAlram") are
    // cleared, and the balloon may show again.
    void ClearAll();
    // Adds each listed mission (in key order) not held whose id the table
    // has (held ones stay as they are) and sorts; the journal's mission tab
    // is cleared before and filled again after (QuestDialog_cl::AddMissions);
    // adds the alarm entry of every mission whose alarm flag is set; the
    // minimap's balloon shows text 49337.
    void AddMissions(const std::map<std::uint32_t, DailyMissionInfo>& missions);
    // True when added: false for an id held or without a table row.
    bool AddMission(const DailyMissionInfo& info);
    // False for an id not held; else state and count (state 2 clears the
    // second time), the journal line and the shown entry's progress; state
    // 3 shows text 49959 and a shown mission leaves the alarm panel.
    bool UpdateMission(const DailyMissionInfo& info);
    // Nothing for an id not held; else the alarm flag, the entry added or
    // removed and the journal line refreshed.
    void SetMissionAlarm(std::uint32_t missionId, bool on);
    // The server's helper answer (36, 4): switching on one more alarm while
    // four or more are on first asks the server to switch off the first
    // alarmed mission in the sort order; then SetMissionAlarm.
    void OnHelperAnswer(std::uint32_t missionId, bool on);
    // Over the missions of one category text: open = those whose first time
    // is 0, completed = those in state 3.
    bool CountCategory(const std::wstring& category, int& completed, int& open) const;
    DailyMission* FindMission(std::uint32_t missionId);
    const std::vector<DailyMission>& GetMissions() const { return m_vecMissions; }
    bool IsAlarmShown() const { return m_bAlarmShown; }

    // The quest journal and the alarm panel, found by class name in the
    // in-game panel; null when absent.
    static QuestDialog_cl* GetQuestDialog();
    static QuestAlramDialog_cl* GetQuestAlramDialog();

    // The sort order: event missions (type 3) last by id; others by
    // district, and within a district a type-2 mission after the others,
    // type-2 missions by id. Missions it leaves unordered keep their arrival
    // order (the sort is stable).
    static bool SortsBefore(const DailyMission& a, const DailyMission& b);

private:
    void _RefreshLine(const DailyMission& mission) const;
    static void _ShowBalloon();

    std::vector<DailyMission> m_vecMissions;
    bool m_bAlarmShown = false;
    bool m_bRegistered = false;
};
