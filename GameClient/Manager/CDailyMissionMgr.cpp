// The daily missions and the windows that show them.
#include "Manager/CDailyMissionMgr.h"

#include <algorithm>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_DAILY_MISSION.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIText.h"
#include "Win32/Time.h"

namespace {

constexpr std::uint32_t kTextCategoryDaily = 70100;
constexpr std::uint32_t kTextCategoryDistrict = 70101;
constexpr std::uint32_t kTextCategoryEvent = 49920;

QuestDialog_cl* MissionJournal() { return FindInGameDialog<QuestDialog_cl>(); }
QuestAlramDialog_cl* MissionAlarms() { return FindInGameDialog<QuestAlramDialog_cl>(); }

int MissionTypeOf(const DailyMission& m) { return m.row ? m.row->f2 : 0; }
std::uint32_t MissionDistrictOf(const DailyMission& m) { return m.row ? m.row->f4 : 0; }

std::wstring MissionCategoryOf(const TB_DAILY_MISSION& row) {
    switch (row.f2) {
    case 1: return GetUITextW(kTextCategoryDaily);
    case 2: return GetUITextW(kTextCategoryDistrict);
    case DailyMission::kTypeEvent: return GetUITextW(kTextCategoryEvent);
    default: return {};
    }
}

}  // namespace

bool CDailyMissionMgr::SortsBefore(const DailyMission& a, const DailyMission& b) {
    const bool eventA = MissionTypeOf(a) == DailyMission::kTypeEvent;
    const bool eventB = MissionTypeOf(b) == DailyMission::kTypeEvent;
    if (eventA && eventB) return a.missionId < b.missionId;
    if (eventA != eventB) return eventB;
    if (MissionDistrictOf(a) != MissionDistrictOf(b)) return MissionDistrictOf(a) < MissionDistrictOf(b);
    const bool twoA = MissionTypeOf(a) == 2;
    const bool twoB = MissionTypeOf(b) == 2;
    if (twoA && twoB) return a.missionId < b.missionId;
    return twoB && !twoA;
}

void CDailyMissionMgr::ClearMissions() {
    m_vecMissions.clear();
    if (QuestDialog_cl* journal = MissionJournal()) journal->ClearMissionList();
    if (QuestAlramDialog_cl* alarms = MissionAlarms()) alarms->ClearAllMissionAlram();
}

void CDailyMissionMgr::SetMissions(const std::map<std::uint32_t, DailyMissionInfo>& missions) {
    const std::uint32_t now = GetTickCount();
    for (const auto& [key, info] : missions) {
        if (FindMission(info.missionId)) continue;
        const TB_DAILY_MISSION* row = CTableManager::FindDailyMission(info.missionId);
        if (!row) continue;
        DailyMission mission;
        mission.row = row;
        mission.missionId = info.missionId;
        mission.state = info.state;
        mission.count = info.count;
        mission.receivedAt = now;
        mission.openTimeMs = static_cast<std::int64_t>(info.time1Seconds) * 1000;
        mission.secondTimeMs = static_cast<std::int64_t>(info.time2Seconds) * 1000;
        mission.category = MissionCategoryOf(*row);
        mission.alarm = info.alarm != 0;
        m_vecMissions.push_back(std::move(mission));
    }
    std::stable_sort(m_vecMissions.begin(), m_vecMissions.end(), SortsBefore);
    for (const DailyMission& mission : m_vecMissions) {
        if (MissionTypeOf(mission) == DailyMission::kTypeEvent && mission.openTimeMs != 0) continue;
        _RefreshLine(mission);
    }
    if (QuestAlramDialog_cl* alarms = MissionAlarms())
        for (const DailyMission& mission : m_vecMissions)
            if (mission.alarm) alarms->AddMissionAlram(mission.missionId);
    _ShowNotice();
}

bool CDailyMissionMgr::UpdateMission(const DailyMissionInfo& info) {
    DailyMission* mission = FindMission(info.missionId);
    if (!mission) return false;
    mission->state = info.state;
    mission->count = info.count;
    if (info.state == DailyMission::kStateCleared) mission->secondTimeMs = 0;
    _RefreshLine(*mission);
    QuestAlramDialog_cl* alarms = MissionAlarms();
    if (mission->alarm && alarms) alarms->SetMissionProgressBar(mission->missionId, mission->count);
    if (info.state == DailyMission::kStateComplete) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetQuestMainAlram(GetUITextW(kTextComplete));
        if (mission->alarm) {
            mission->alarm = false;
            if (alarms) alarms->RemoveMissionAlram(mission->missionId, mission->state);
            _RefreshLine(*mission);
        }
    }
    _ShowNotice();
    return true;
}

void CDailyMissionMgr::SetMissionHelper(std::uint32_t missionId, bool show) {
    DailyMission* mission = FindMission(missionId);
    if (!mission) return;
    mission->alarm = show;
    if (QuestAlramDialog_cl* alarms = MissionAlarms()) {
        if (show) alarms->AddMissionAlram(missionId);
        else alarms->RemoveMissionAlram(missionId, mission->state);
    }
    _RefreshLine(*mission);
}

DailyMission* CDailyMissionMgr::FindMission(std::uint32_t missionId) {
    for (DailyMission& mission : m_vecMissions)
        if (mission.missionId == missionId) return &mission;
    return nullptr;
}

void CDailyMissionMgr::_RefreshLine(const DailyMission& mission) const {
    if (QuestDialog_cl* journal = MissionJournal()) journal->SetMissionInfo(mission.missionId, mission.state, mission.count);
}

void CDailyMissionMgr::_ShowNotice() {
    m_strNotice = GetUITextW(kTextNotice);
    InGamePanel_cl* panel = GetInGamePanel();
    auto* miniMap = panel ? panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex) : nullptr;
    if (!miniMap) return;
    miniMap->SetDailyMissionAlarmVisible(true);
    miniMap->SetDailyMissionTalkBoxVisible(true);
    miniMap->SetDailyMissionAlarmText(m_strNotice);
}
