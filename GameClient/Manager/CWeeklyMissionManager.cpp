// Weekly missions: the groups the server sent, the current day on the server
// clock, the weekly mission window and the minimap's alarms.
#include "Manager/CWeeklyMissionManager.h"

#include <algorithm>
#include <string>

#include "Engine/Vision.h"
#include "Network/Records/WeeklyMissionRecords.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_WEEK_DAY.h"
#include "Table/Rows/TB_WEEK_GROUP.h"
#include "Table/Rows/TB_WEEK_MISSION.h"
#include "UI/Dialog/Events/WeeklyMissionDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"

namespace {


bool WeeklyPlaySceneRunning() {
    const SceneManager& scenes = SceneManager::GetInstance();
    const SceneInterface* current = scenes.GetCurrentScene();
    return current && current->IsActivated() && scenes.IsCurrentScene("PlayScene");
}

// The fallback equals the starting value of m_nLastMazeKind, so OnHandleCallback sees no change
// and leaves the alarms alone until a real maze kind is known.
int WeeklyCurrentMazeKind() {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind()
                                   : CWeeklyMissionManager::kNoMazeKind;
}

void WeeklyHideAlarm(MiniMapControl_cl* miniMap, std::uint8_t group) {
    if (!miniMap) return;
    miniMap->SetVisibleWeeklyMissionAlarm(group, false, std::wstring());
    miniMap->SetVisibleWeeklyMissionAlarmText(group, false);
}

}  // namespace

CWeeklyMissionManager::CWeeklyMissionManager() {
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
    m_bRegistered = true;
}

CWeeklyMissionManager::~CWeeklyMissionManager() {
    // Must name the same handler as the constructor did; a callback left registered would call
    // into a destroyed object.
    if (m_bRegistered) Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
}

std::int64_t CWeeklyMissionManager::_ServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // Zero stands for "no time": CurrentDayIndex rejects it and reports no open day.
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

// The pointers lead into the table's own rows, and m_mapDays keeps some of them between calls, so
// the table must outlive them. Rows come in table order, which callers rely on when they take the
// front row as the first day.
std::vector<const TB_WEEK_DAY*> CWeeklyMissionManager::_DayRowsOf(int group) {
    std::vector<const TB_WEEK_DAY*> rows;
    for (const TB_WEEK_DAY& row : CTableManager::GetTable<TB_WEEK_DAY>())
        if (static_cast<int>(row.weekGroupId) == group) rows.push_back(&row);
    return rows;
}

// ---- Lookups ----------------------------------------------------------------------------

WeeklyMissionGroup* CWeeklyMissionManager::FindGroup(int group) {
    // The range check has to come before the cast to a byte: -1, the mark for no current group,
    // would otherwise become 255, and 256 would become 0, each of which could match a real group.
    if (group < 0 || group > 0xFF) return nullptr;
    auto it = m_mapGroups.find(static_cast<std::uint8_t>(group));
    return it == m_mapGroups.end() ? nullptr : &it->second;
}

const WeeklyMissionGroup* CWeeklyMissionManager::FindGroup(int group) const {
    // Dropping const is harmless here because the other overload only searches the map.
    return const_cast<CWeeklyMissionManager*>(this)->FindGroup(group);
}

// Searches the current group only. The pointer leads into the day's vector, so it must not be kept
// past a new group message or ClearAll.
WeeklyMission* CWeeklyMissionManager::FindMission(int dayKey, std::uint32_t missionId) {
    WeeklyMissionGroup* record = FindGroup(m_nCurrentGroup);
    if (!record || dayKey < 0 || dayKey > 0xFFFF) return nullptr;
    auto day = record->days.find(static_cast<std::uint16_t>(dayKey));
    if (day == record->days.end()) return nullptr;
    for (WeeklyMission& mission : day->second.missions)
        if (mission.id == missionId) return &mission;
    return nullptr;
}

// The result is a day key, not a tab position: callers compare it with row keys or look it up in a
// group's days. With a first key of 8 and a start 50 hours ago, a seven-day group gives key 10.
int CWeeklyMissionManager::CurrentDayIndex(int group) const {
    const WeeklyMissionGroup* record = FindGroup(group);
    if (!record) return -1;
    const std::int64_t now = _ServerNow();
    // Both ends belong to the period: a time equal to start or to end still has an open day.
    if (now <= 0 || now < record->start || now > record->end) return -1;
    const std::vector<const TB_WEEK_DAY*> days = _DayRowsOf(group);
    if (days.empty()) return -1;
    const TB_WEEK_GROUP* row = CTableManager::FindWeekGroup(group);
    if (!row) return -1;
    // The day rows in key order: the first is the group's first day.
    return static_cast<int>(QmWeekGroupCurrentDay(days.front()->key, QmWeekGroupDayCount(*row), record->start, now));
}

int CWeeklyMissionManager::CountDaysPassed(int group) const {
    const int current = CurrentDayIndex(group);
    if (current == -1) return 0;
    int passed = 0;
    // With keys 8 to 14 and current key 10, the rows 8, 9 and 10 count, so the result is 3. The
    // open day itself is included, which is why a group that has just begun already gives 1.
    for (const TB_WEEK_DAY* day : _DayRowsOf(group))
        if (static_cast<int>(day->key) <= current) ++passed;
    return passed;
}

// ---- Per frame --------------------------------------------------------------------------

void CWeeklyMissionManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender is compared because one handler function serves whatever callback the object is
    // registered with; only the scene update is wanted.
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    if (!WeeklyPlaySceneRunning()) return;
    const WeeklyMissionGroup* current = FindGroup(m_nCurrentGroup);
    if (!current || current->days.empty()) return;
    const int day = CurrentDayIndex(m_nCurrentGroup);
    // The table may know a day for which the group holds no entry, so the key is looked up in the
    // group as well.
    if (day < 0 || current->days.count(static_cast<std::uint16_t>(day)) == 0) {
        // The period is over.
        if (m_nDaysPassed > 0) WeeklyHideAlarm(InGameWindows::Dialog<MiniMapControl_cl>(), current->id);
        // Toggle would open a closed window, hence the IsOpen test first.
        if (WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>(); window && window->IsOpen())
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(WeeklyMissionDialog_cl::kWindowIndex, nullptr);
        // This destroys the group that current points to, so it comes after the last use of
        // current, and the return follows at once. On the next frame FindGroup finds nothing and
        // the handler stops early.
        ClearAll();
        return;
    }
    // Returning before m_nLastMazeKind is stored keeps a change of maze kind pending until the
    // panel exists.
    if (!GetInGamePanel()) return;
    const int mazeKind = WeeklyCurrentMazeKind();
    // The loop below scans tables for each group, so it runs only when the maze kind has changed,
    // not on every frame.
    if (mazeKind == m_nLastMazeKind) return;
    MiniMapControl_cl* miniMap = InGameWindows::Dialog<MiniMapControl_cl>();
    for (const auto& [id, group] : m_mapGroups) {
        const TB_WEEK_GROUP* row = CTableManager::FindWeekGroup(id);
        if (!row || !miniMap) continue;
        const bool visible = CurrentDayIndex(id) != -1 && mazeKind != kAlarmHiddenMazeKind;
        miniMap->SetVisibleWeeklyMissionAlarm(id, visible, GetUITextW(row->titleTextId));
        miniMap->SetVisibleWeeklyMissionAlarmText(id, visible);
    }
    m_nLastMazeKind = mazeKind;
}

// ---- Server messages --------------------------------------------------------------------

void CWeeklyMissionManager::OnGroupMessage(const STWeeklyMissionWeek& record) {
    if (record.week == 0) return;
    const int id = record.week;
    // The lowest id becomes the current group: after 5, a message for 3 switches to 3, and a later
    // 7 leaves it there.
    if (m_nCurrentGroup == -1 || id < m_nCurrentGroup) m_nCurrentGroup = id;
    // Has to be asked before the new record is stored, since afterwards the current group would
    // have its days. A current group that is missing or empty means its first data is arriving, so
    // the window may open by itself; a repeated message does not raise the flag again.
    if (!m_bOpenAtEntry) {
        const WeeklyMissionGroup* current = FindGroup(m_nCurrentGroup);
        m_bOpenAtEntry = !current || current->days.empty();
    }
    WeeklyMissionGroup group;
    group.id = record.week;
    group.secondByte = record.weekByteA;
    group.weekState = record.weekByteB;
    group.start = static_cast<std::int64_t>(record.weekValueA);
    group.end = static_cast<std::int64_t>(record.weekValueB);
    for (const auto& [dayKey, wireDay] : record.groups) {
        WeeklyMissionDay& day = group.days[dayKey];
        day.key = dayKey;
        day.missions.reserve(wireDay.missions.size());
        for (const STWeeklyMission& wire : wireDay.missions)
            day.missions.push_back({wire.missionId, wire.missionProgress, wire.missionState,
                                    static_cast<std::int64_t>(wire.missionValue)});
    }
    // std::move is only a cast, so group.id can still be read as the key. An earlier record of the
    // same id is replaced whole, with its missions and their states. The calls below look the
    // group up in the map and therefore need it stored first.
    m_mapGroups[group.id] = std::move(group);
    ShowGroupAlarm(id);
    m_nDaysPassed = CountDaysPassed(m_nCurrentGroup);
    // The automatic opening stays due only if the current group has at least one open day.
    if (m_bOpenAtEntry) m_bOpenAtEntry = m_nDaysPassed > 0;
    // Sits between two steps that depend on it: it passes the m_nDaysPassed just computed to the
    // window, and it fills the m_aDayKeys that UpdateDayProgress reads.
    RefreshMissionList(-1);
    UpdateDayProgress();
    UpdateGroupState(id, true);
}

void CWeeklyMissionManager::OnMissionUpdate(const STWeeklyMission& record) {
    if (record.missionId > 0xFFFF) return;
    const TB_WEEK_MISSION* missionRow = CTableManager::FindWeekMission(record.missionId);
    if (!missionRow) return;
    // The message names no group, so the group comes from the mission's table row.
    const int groupId = missionRow->weekGroupId;
    WeeklyMissionGroup* group = FindGroup(groupId);
    if (!group || !CTableManager::FindWeekGroup(groupId)) return;
    // Position of the mission's day in key order, counted so that it can be compared with the
    // selected tab. With days 8, 9 and 10, a mission of day 9 gives 1; -1 means the mission was
    // not found.
    int foundIndex = -1;
    int index = 0;
    for (auto& [key, day] : group->days) {
        for (WeeklyMission& mission : day.missions) {
            if (mission.id != record.missionId) continue;
            mission.state = record.missionState;
            mission.count = record.missionProgress;
            foundIndex = index;
        }
        ++index;
    }
    // The list is redrawn only if the changed day is the one on show. SelectDay keeps
    // m_nSelectedDay within 0 to 6, so the match also keeps the array index in range.
    if (groupId == m_nCurrentGroup && foundIndex != -1 && foundIndex == m_nSelectedDay)
        if (WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>(); window && window->IsOpen())
            RefreshMissionList(m_aDayKeys[m_nSelectedDay]);
    UpdateGroupState(groupId, true);
}

void CWeeklyMissionManager::OnRewardAnswer(const STWeeklyMissionReward& record) {
    if (record.result != 0) return;
    WeeklyMissionGroup* group = FindGroup(record.week);
    if (!group) return;
    // operator[] adds an empty day when the group has none under this key, which is why the key is
    // written next; the loop then finds no mission to mark.
    WeeklyMissionDay& day = group->days[record.groupKey];
    day.key = record.groupKey;
    for (WeeklyMission& mission : day.missions)
        if (mission.id == record.missionId) mission.state = WeeklyMission::kRewarded;
    if (WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>()) {
        window->CompleteMission(record.missionId);
        // Both calls count mission states, so they must follow the change to kRewarded above.
        UpdateDayProgress();
        UpdateGroupState(record.week, true);
    }
}

void CWeeklyMissionManager::OnWeekRewardAnswer(const STWeeklyMissionWeekReward& record) {
    if (record.result != 0) return;
    WeeklyMissionGroup* current = FindGroup(m_nCurrentGroup);
    if (!current) return;
    // This state is final for the record: UpdateGroupState does not recalculate it once it is set.
    current->weekState = WeeklyMissionGroup::kWeekRewarded;
    if (WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>()) window->UpdateRewardState(WeeklyMissionGroup::kWeekRewarded);
}

// ---- Window and minimap -----------------------------------------------------------------

void CWeeklyMissionManager::ShowGroupAlarm(int group) {
    MiniMapControl_cl* miniMap = InGameWindows::Dialog<MiniMapControl_cl>();
    const TB_WEEK_GROUP* row = CTableManager::FindWeekGroup(group);
    if (!miniMap || !row) return;
    const auto id = static_cast<std::uint8_t>(group);
    miniMap->SetVisibleWeeklyMissionAlarm(id, CurrentDayIndex(group) != -1, GetUITextW(row->titleTextId));
    miniMap->SetWeeklyMissionAlarmText(id, GetUITextW(row->alarmTextId));
    miniMap->SetWeeklyMissionAlarmBtnText(id, GetUITextW(kTextAlarmButton));
}

void CWeeklyMissionManager::RefreshDialog(int group) {
    if (group != -1) m_nCurrentGroup = group;
    WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>();
    if (!window) return;
    // Toggle would close a window that is already open.
    if (!window->IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(WeeklyMissionDialog_cl::kWindowIndex, nullptr);
    if (FindGroup(m_nCurrentGroup)) m_nDaysPassed = CountDaysPassed(m_nCurrentGroup);
    RefreshMissionList(-1);
    UpdateDayProgress();
}

void CWeeklyMissionManager::SelectDay(int index) {
    if (index < 0 || index >= kMaxDays) return;
    m_nSelectedDay = index;
    // Translates the tab position into the day key that RefreshMissionList stored for it. A tab
    // that was never filled holds 0.
    RefreshMissionList(m_aDayKeys[index]);
}

// Takes a day key, not a tab position. Besides drawing, it rebuilds m_mapDays and m_aDayKeys for
// the current group, which SelectDay, OnMissionUpdate and UpdateDayProgress depend on.
void CWeeklyMissionManager::RefreshMissionList(int day) {
    WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>();
    if (!window) return;
    // Cleared before the checks, so the early returns leave an empty list and not the missions of
    // another day.
    window->ClearMissionList();
    const WeeklyMissionGroup* current = FindGroup(m_nCurrentGroup);
    const TB_WEEK_GROUP* row = CTableManager::FindWeekGroup(m_nCurrentGroup);
    if (!current || !row) return;
    if (day == -1) day = CurrentDayIndex(m_nCurrentGroup);
    if (day == -1) return;
    m_mapDays.RemoveAll();
    int count = 0;
    int index = 0;
    // Seven tabs: a longer day list is cut.
    for (const TB_WEEK_DAY* dayRow : _DayRowsOf(m_nCurrentGroup)) {
        if (index >= kMaxDays) break;
        m_mapDays.SetAt(dayRow->key, dayRow);
        m_aDayKeys[index++] = dayRow->key;
        if (static_cast<int>(dayRow->key) <= day) ++count;
    }
    // Null when the key is not among the rows just taken, such as the 0 of an unfilled tab.
    const TB_WEEK_DAY* shown = day >= 0 ? m_mapDays.Lookup(static_cast<std::uint32_t>(day)) : nullptr;
    if (!shown) return;
    m_nDayCount = row->dayCount;
    // With false the week state stays as stored; only the marks and the alarm are brought up to
    // date before the window gets its data.
    UpdateGroupState(m_nCurrentGroup, false);
    window->SetWeekInfo(current->id, m_nDayCount, m_nDaysPassed, current->weekState, current->end);
    // count is the number of rows up to the shown day, so the tab is one less: keys 8 to 14 with
    // day 10 give count 3 and tab 2.
    if (!m_mapDays.IsEmpty()) window->RefreshMissionList(std::max(count - 1, 0), shown);
}

void CWeeklyMissionManager::UpdateDayProgress() {
    WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>();
    WeeklyMissionGroup* current = FindGroup(m_nCurrentGroup);
    if (!window || !current) return;
    // Limits the loop to the seven slots of m_aDayKeys.
    const std::size_t rows = std::min<std::size_t>(_DayRowsOf(m_nCurrentGroup).size(), kMaxDays);
    for (std::size_t i = 0; i < rows; ++i) {
        // The keys must already belong to the current group, so RefreshMissionList has to run
        // before this method when the group changes.
        const auto key = static_cast<std::uint16_t>(m_aDayKeys[i]);
        WeeklyMissionDay& day = current->days[key];
        day.key = key;
        // An empty day is skipped because the division below would have a zero divisor.
        if (day.missions.empty()) continue;
        int rewarded = 0;
        for (const WeeklyMission& mission : day.missions)
            if (mission.state == WeeklyMission::kRewarded) ++rewarded;
        // The cast below drops the fraction: two of three missions rewarded give 66.67 and show as
        // 66, so 100 appears only when all are rewarded.
        const float percent = static_cast<float>(rewarded) / static_cast<float>(day.missions.size()) * 100.0f;
        window->UpdateDayProgress(static_cast<int>(i), static_cast<int>(percent));
    }
}

// One walk over the group's days gathers the marks, the claimable count and whether everything is
// rewarded. index counts the record's days while passed counts table rows, so the record must hold
// a day for each table row up to the open one for the two to line up.
void CWeeklyMissionManager::UpdateGroupState(int group, bool updateWeekState) {
    WeeklyMissionDialog_cl* window = InGameWindows::Dialog<WeeklyMissionDialog_cl>();
    WeeklyMissionGroup* record = FindGroup(group);
    if (!window || !record) return;
    const int passed = CountDaysPassed(group);
    const bool isCurrent = group == m_nCurrentGroup;
    int claimableCount = 0;
    bool notDone = false;
    bool allDone = true;
    bool any = false;
    int index = 0;
    for (const auto& [key, day] : record->days) {
        bool claimable = false;
        for (const WeeklyMission& mission : day.missions) {
            any = true;
            if (mission.state != WeeklyMission::kRewarded) {
                notDone = true;
                allDone = false;
            }
            // Days that are not open yet add nothing, even with a claimable mission. With passed 3
            // and one such mission in each of the first, third and fifth days, the count is 2 and
            // tabs 0 and 2 get the mark.
            if (index < passed && mission.state == WeeklyMission::kClaimable) {
                claimable = true;
                ++claimableCount;
            }
        }
        if (isCurrent && index < passed && index < kMaxDays) window->ShowDayNewMark(index, claimable);
        ++index;
    }
    // Clears the marks of the remaining tabs, so none survives from a group shown earlier.
    if (isCurrent)
        for (int i = std::max(passed, 0); i < kMaxDays; ++i) window->ShowDayNewMark(i, false);
    // any is needed because allDone starts true: a group without missions would otherwise become
    // claimable. A week already rewarded is never set back.
    if (updateWeekState && any && record->weekState != WeeklyMissionGroup::kWeekRewarded)
        record->weekState = allDone ? WeeklyMissionGroup::kWeekClaimable : WeeklyMissionGroup::kWeekOpen;
    if (isCurrent)
        window->UpdateRewardState(record->weekState);
    MiniMapControl_cl* miniMap = InGameWindows::Dialog<MiniMapControl_cl>();
    const TB_WEEK_GROUP* row = CTableManager::FindWeekGroup(group);
    if (!miniMap) return;
    // Testing row first also protects the text lookup below, which reads row only when showText is
    // true.
    const bool showText = row && notDone && record->weekState != WeeklyMissionGroup::kWeekRewarded;
    miniMap->SetWeeklyMissionAlarmText(record->id, showText ? GetUITextW(row->alarmTextId) : std::wstring());
    miniMap->SetWeeklyMissionAlarmCount(record->id, claimableCount);
}

void CWeeklyMissionManager::ClearAll() {
    MiniMapControl_cl* miniMap = InGameWindows::Dialog<MiniMapControl_cl>();
    // The alarms are hidden while the ids are still in the map; clearing first would leave nothing
    // to loop over.
    for (const auto& [id, group] : m_mapGroups)
        if (CTableManager::FindWeekGroup(id)) WeeklyHideAlarm(miniMap, id);
    m_mapGroups.clear();
    m_mapDays.RemoveAll();
}

void CWeeklyMissionManager::Reset() {
    ClearAll();
    m_nCurrentGroup = -1;
    m_nSelectedDay = 0;
    std::fill(std::begin(m_aDayKeys), std::end(m_aDayKeys), 0);
    m_nDaysPassed = 0;
    m_nDayCount = 0;
    // Back to the starting value, so the next real maze kind counts as a change and the alarms are
    // set again. m_bRegistered is left alone: the callback is still registered and the destructor
    // has to remove it.
    m_nLastMazeKind = kNoMazeKind;
    m_bOpenAtEntry = false;
    m_bOpenedAtEntry = false;
}

bool CWeeklyMissionManager::TakeOpenAtEntry() {
    // Returns before touching either flag, so an opening that is due waits until a day has begun.
    if (!HasStarted() || !m_bOpenAtEntry) return false;
    m_bOpenAtEntry = false;
    m_bOpenedAtEntry = true;
    return true;
}
