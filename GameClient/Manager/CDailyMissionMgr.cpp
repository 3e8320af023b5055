// The daily missions and the windows that show them.
#include "Manager/CDailyMissionMgr.h"

#include <algorithm>

#include "Engine/Vision.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DAILY_MISSION.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "Win32/Time.h"

namespace {

// A mission without a row counts as type 0 and district 0, so the sort can compare it without a
// null test of its own.
int DailyMissionTypeOf(const DailyMission& m) { return m.row ? m.row->kind : 0; }
std::uint32_t DailyMissionDistrictOf(const DailyMission& m) { return m.row ? m.row->districtId : 0; }

// The returned text is also the key that CountCategory compares. Other kinds get an empty text.
std::wstring DailyMissionCategoryOf(const TB_DAILY_MISSION& row) {
    switch (row.kind) {
    case 1: return GetUITextW(CDailyMissionMgr::kTextCategoryDaily);
    case 2: return GetUITextW(CDailyMissionMgr::kTextCategoryDistrict);
    case DailyMission::kTypeEvent: return GetUITextW(CDailyMissionMgr::kTextCategoryEvent);
    default: return {};
    }
}

bool DailyMissionPlaySceneRunning() {
    const SceneManager& scenes = SceneManager::GetInstance();
    const SceneInterface* current = scenes.GetCurrentScene();
    return current && current->IsActivated() && scenes.IsCurrentScene("PlayScene");
}

}  // namespace

// The engine's callback list now refers to this object by address, so the destructor must take it
// out again; m_bRegistered pairs the two steps.
CDailyMissionMgr::CDailyMissionMgr() {
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
    m_bRegistered = true;
}

CDailyMissionMgr::~CDailyMissionMgr() {
    if (m_bRegistered) Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
}

void CDailyMissionMgr::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    if (!DailyMissionPlaySceneRunning()) return;
    // Until the share points are loaded this returns with the flag unset, so the next frame tries
    // again. Once the flag is set, later frames stop here until ClearAll resets it.
    if (m_bAlarmShown || !CSharePointManager::GetInstance().IsLoaded()) return;
    m_bAlarmShown = true;
    _ShowBalloon();
}

QuestDialog_cl* CDailyMissionMgr::GetQuestDialog() { return FindInGameDialog<QuestDialog_cl>(); }
QuestAlramDialog_cl* CDailyMissionMgr::GetQuestAlramDialog() { return FindInGameDialog<QuestAlramDialog_cl>(); }

// Must stay a strict ordering for std::stable_sort: two missions that tie give false both ways
// round. An example order is district 5 type 1, district 5 type 2, district 9 type 1, then the
// events.
bool CDailyMissionMgr::SortsBefore(const DailyMission& a, const DailyMission& b) {
    const bool eventA = DailyMissionTypeOf(a) == DailyMission::kTypeEvent;
    const bool eventB = DailyMissionTypeOf(b) == DailyMission::kTypeEvent;
    if (eventA && eventB) return a.missionId < b.missionId;
    // Exactly one of the two is an event here; a goes first when that one is b.
    if (eventA != eventB) return eventB;
    if (DailyMissionDistrictOf(a) != DailyMissionDistrictOf(b))
        return DailyMissionDistrictOf(a) < DailyMissionDistrictOf(b);
    const bool twoA = DailyMissionTypeOf(a) == 2;
    const bool twoB = DailyMissionTypeOf(b) == 2;
    if (twoA && twoB) return a.missionId < b.missionId;
    return twoB && !twoA;
}

void CDailyMissionMgr::ClearAll() {
    m_vecMissions.clear();
    if (QuestDialog_cl* journal = GetQuestDialog()) journal->ClearMissionList();
    if (QuestAlramDialog_cl* alarms = GetQuestAlramDialog()) alarms->ClearAllMissionAlram();
    // Lets OnHandleCallback show the balloon once more for the next set of missions.
    m_bAlarmShown = false;
}

// Appends without sorting, which AddMissions does afterwards. The append can move the vector's
// storage, so pointers from FindMission must not be kept across it.
bool CDailyMissionMgr::AddMission(const DailyMissionInfo& info) {
    if (FindMission(info.missionId)) return false;
    const TB_DAILY_MISSION* row = CTableManager::FindDailyMission(info.missionId);
    if (!row) return false;
    DailyMission mission;
    mission.row = row;
    // A missing script or district does not reject the mission; only a missing mission row does.
    mission.questScript = CTableManager::FindQuestScript(row->scriptId);
    if (const TB_DISTRICT* district = CTableManager::FindDistrict(row->districtId))
        mission.placeName = GetUITextW(district->nameTextId);
    mission.missionId = info.missionId;
    mission.state = info.state;
    mission.count = info.count;
    // This tick is 32 bits wide and wraps after about 49.7 days, so ages should be taken as
    // unsigned differences.
    mission.receivedAt = GetTickCount();
    // Widened before the multiplication: 5,000,000 seconds give 5,000,000,000 ms, which no longer
    // fits in 32 bits.
    mission.openTimeMs = static_cast<std::int64_t>(info.time1Seconds) * 1000;
    mission.secondTimeMs = static_cast<std::int64_t>(info.time2Seconds) * 1000;
    mission.category = DailyMissionCategoryOf(*row);
    mission.alarm = info.alarm != 0;
    m_vecMissions.push_back(std::move(mission));
    return true;
}

void CDailyMissionMgr::AddMissions(const std::map<std::uint32_t, DailyMissionInfo>& missions) {
    QuestDialog_cl* journal = GetQuestDialog();
    if (journal) journal->ClearMissionList();
    for (const auto& [key, info] : missions) AddMission(info);
    // Stable: missions the order leaves unordered keep their arrival order.
    std::stable_sort(m_vecMissions.begin(), m_vecMissions.end(), SortsBefore);
    // Called only after the sort, when the vector has its final order.
    if (journal) journal->AddMissions();
    if (QuestAlramDialog_cl* alarms = GetQuestAlramDialog())
        for (const DailyMission& mission : m_vecMissions)
            if (mission.alarm) alarms->AddMissionAlram(mission.missionId);
    _ShowBalloon();
    bool openEvent = false;
    // Looks for an event mission whose first time is 0. The result is passed on even when false,
    // so the minimap's event mark is also switched off when no such mission is left.
    for (const DailyMission& mission : m_vecMissions)
        openEvent = openEvent || (DailyMissionTypeOf(mission) == DailyMission::kTypeEvent && mission.openTimeMs == 0);
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* miniMap = panel ? panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex) : nullptr)
        miniMap->SetDailyMissionEventVisible(openEvent);
}

bool CDailyMissionMgr::UpdateMission(const DailyMissionInfo& info) {
    DailyMission* mission = FindMission(info.missionId);
    if (!mission) return false;
    mission->state = info.state;
    mission->count = info.count;
    if (info.state == DailyMission::kStateCleared) mission->secondTimeMs = 0;
    // The journal is given just the id, so the new state and count have to be in the record before
    // this call.
    _RefreshLine(*mission);
    QuestAlramDialog_cl* alarms = GetQuestAlramDialog();
    // Progress goes out before the completion step below, which may remove this entry from the
    // alarm panel.
    if (mission->alarm && alarms) alarms->SetMissionProgressBar(mission->missionId, mission->count);
    if (info.state == DailyMission::kStateComplete) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetQuestMainAlram(GetUITextW(kTextComplete));
        if (mission->alarm) {
            // The flag is cleared even when the panel is absent. As it changes after the first
            // refresh, the journal line needs the second one.
            mission->alarm = false;
            if (alarms) alarms->RemoveMissionAlram(mission->missionId, mission->state);
            _RefreshLine(*mission);
        }
    }
    _ShowBalloon();
    return true;
}

void CDailyMissionMgr::SetMissionAlarm(std::uint32_t missionId, bool on) {
    DailyMission* mission = FindMission(missionId);
    if (!mission) return;
    // The record changes first and whether or not the alarm panel exists; AddMissions later builds
    // panel entries from this flag.
    mission->alarm = on;
    if (QuestAlramDialog_cl* alarms = GetQuestAlramDialog()) {
        if (on) alarms->AddMissionAlram(missionId);
        else alarms->RemoveMissionAlram(missionId, mission->state);
    }
    _RefreshLine(*mission);
}

void CDailyMissionMgr::OnHelperAnswer(std::uint32_t missionId, bool on) {
    int shown = 0;
    std::uint32_t firstShown = 0;
    for (const DailyMission& mission : m_vecMissions) {
        if (!mission.alarm) continue;
        // The post-increment makes the test true for the first alarmed mission only, which is the
        // earliest in the sort order.
        if (shown++ == 0) firstShown = mission.missionId;
    }
    // With A, B, C and D on and E being switched on, the request names A with 0, and E is added at
    // once. A's own flag is not touched here, so five can be on for a while.
    if (on && shown >= kShownMissionLimit)
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_DAILY_MISSION_HELPER(firstShown, 0);
    SetMissionAlarm(missionId, on);
}

// Both outputs are zeroed first, so a category without missions gives 0 and 0, still with true.
// The two counts are independent: a completed mission whose first time is 0 adds to both.
bool CDailyMissionMgr::CountCategory(const std::wstring& category, int& completed, int& open) const {
    completed = 0;
    open = 0;
    for (const DailyMission& mission : m_vecMissions) {
        if (mission.category != category) continue;
        if (mission.openTimeMs == 0) ++open;
        if (mission.state == DailyMission::kStateComplete) ++completed;
    }
    return true;
}

// The pointer leads into the vector and holds only until missions are added, sorted or cleared.
DailyMission* CDailyMissionMgr::FindMission(std::uint32_t missionId) {
    for (DailyMission& mission : m_vecMissions)
        if (mission.missionId == missionId) return &mission;
    return nullptr;
}

void CDailyMissionMgr::_RefreshLine(const DailyMission& mission) const {
    if (QuestDialog_cl* journal = GetQuestDialog()) journal->SetMissionInfo(mission.missionId);
}

// Leaves m_bAlarmShown alone, so a balloon shown by AddMissions or UpdateMission does not use up
// the one that OnHandleCallback shows per entry.
void CDailyMissionMgr::_ShowBalloon() {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* miniMap = panel ? panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex) : nullptr;
    if (!miniMap) return;
    miniMap->SetDailyMissionAlarmVisible(true);
    miniMap->SetDailyMissionTalkBoxVisible(true);
    miniMap->SetDailyMissionAlarmText(GetUITextW(kTextNotice));
}
