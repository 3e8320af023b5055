/*
 * Turns stored mode records into notices, countdowns and scenery, frame by frame. SetModeInfo and
 * SetModeResult keep a record, set its pending bit and clear m_bProcessed; Update consumes the
 * bits once the in-game panel exists, and in frames with nothing pending it runs the stage, alarm
 * and countdown steps instead. Processing a record yields a stage index, or -1 for none, and
 * Update decides whether that stage is spawned at once or a frame later. The schedule list feeds
 * the alarm and the window queries. Output goes through GetDisplay, which may answer that the
 * panel or minimap is absent.
 */
#include "Scene/CWorldModeManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VPrefab.h"
#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MODE_DISTRICT6.h"
#include "Table/Rows/TB_MODE_DISTRICT6_DATE.h"
#include "Table/Rows/TB_MODE_RESOURCES.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Events/WorldBossInfoDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// The district-mode row's columns by meaning: four notices (text id and
// display time), the resources id, the stage selector, the information
// movie, the plug-in event name and the staged flag.
struct ModeRow {
};

// The index must be 0 to 2, as nothing checks it here; LoadStages keeps to that by looping up to
// kStageCount. The result is in seconds, since it is added to the server time, and 16 bits cap it
// at 65535 s, a little over 18 hours.
std::uint16_t StageDuration(const TB_MODE_RESOURCES& r, int index) {
    const std::uint16_t durations[] = {r.stageDurations[0], r.stageDurations[1], r.stageDurations[2]};
    return durations[index];
}

// A missing row gives an empty text, so callers need no null check.
std::wstring UIString(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

// On false, out must not be read. The _r form fills the caller's buffer, which lets IsSameDay hold
// two converted days at once; with localtime's shared buffer the second call would overwrite the
// first.
bool LocalDay(std::int64_t t, std::tm& out) {
    const std::time_t time = static_cast<std::time_t>(t);
    return localtime_r(&time, &out) != nullptr;
}

// The engine callback the manager listens to: the countdown display is
// rebuilt after the scene's video mode changed.
VCallback& OwnCallback() { return Vision::VideoCallbacks().OnVideoChanged; }

// The default display: the in-game panel for the notice line and the
// casual-raid notice, the minimap for the district alarm, the raid timer
// and the world-boss window's list.
class WorldModePanelDisplay : public IWorldModeDisplay {
public:
    // Windows are looked up on every call and never kept, so a panel that is rebuilt or gone
    // leaves no stale pointer here. With the window absent, the calls below do nothing.
    bool HasInGamePanel() override { return GetInGamePanel() != nullptr; }
    bool HasMiniMap() override { return FindInGameDialog<MiniMapControl_cl>() != nullptr; }
    void SetDistrictAlarmTime(std::uint8_t flags, int minutes, int seconds) override {
        if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>())
            minimap->ShowDistrictAlarmMessage(flags, minutes, seconds);
    }
    void SetVisibleDistrictAlarm(bool visible, bool worldBoss) override {
        if (MiniMapControl_cl* minimap = FindInGameDialog<MiniMapControl_cl>())
            minimap->SetVisibleDistrictAlarm(visible, worldBoss);
    }
    void SetNoticeLine(const std::wstring& text) override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetZoneNameNotics(text);
    }
    // The notice shown goes and the text takes its place for the row's
    // display time (seconds).
    void ReplaceCasualRaidNotice(const std::wstring& text, std::uint32_t displayTime) override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        panel->DeleteCasualraidNotics();
        panel->SetCasualraidNotics(text, static_cast<float>(displayTime));
    }
    void PlayInfoMovie(const std::wstring& movie) override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->ShowInfoMovie(movie.c_str());
    }
    void StartRaidTimer(std::int64_t milliseconds, int owner) override {
        if (CasualRaidTimerUI_cl* timer = FindInGameDialog<CasualRaidTimerUI_cl>())
            timer->StartTimer(static_cast<int>(milliseconds), owner);
    }
    void RemoveRaidTimer(int owner) override {
        if (CasualRaidTimerUI_cl* timer = FindInGameDialog<CasualRaidTimerUI_cl>()) timer->RemoveTimer(owner);
    }
    void RefreshWorldBossList() override {
        WorldBossInfoDialog_cl* window = FindInGameDialog<WorldBossInfoDialog_cl>();
        if (window && window->IsOpen()) window->RefreshList();
    }
    bool IsDirectingActive() override {
        const CMyPlayer* player = GetMyPlayer();
        return (player && player->IsCameraDirectingActive()) || (g_pCutSceneManager && g_pCutSceneManager->IsPlay());
    }
};

}  // namespace

// The registration lasts exactly as long as the object; without the destructor's counterpart the
// engine would keep a pointer to a destroyed manager.
CWorldModeManager::CWorldModeManager() { OwnCallback().RegisterCallback(this); }

CWorldModeManager::~CWorldModeManager() { OwnCallback().DeregisterCallback(this); }

IWorldModeDisplay& CWorldModeManager::PanelDisplay() {
    static WorldModePanelDisplay panelDisplay;
    return panelDisplay;
}

IWorldModeDisplay& CWorldModeManager::GetDisplay() { return m_pDisplay ? *m_pDisplay : PanelDisplay(); }

VCallback* CWorldModeManager::GetOwnCallback() const { return &OwnCallback(); }

std::int64_t CWorldModeManager::Now() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // The 0 of an invalid clock is an ordinary number to code that compares with it, which is why
    // IsScheduleRunning and GetRemainingMinutes ask IsValid first.
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

bool CWorldModeManager::IsSameDay(std::int64_t a, std::int64_t b) {
    std::tm ta{}, tb{};
    if (!LocalDay(a, ta) || !LocalDay(b, tb)) return false;
    // Calendar days are compared, not distance: 23:59 and 00:01 two minutes later are different
    // days.
    return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday;
}

bool CWorldModeManager::IsStaged(const TB_MODE_DISTRICT6& row) { return row.staged != 0; }

// Leaves m_pDisplay and m_pInstanceInfo alone. The stage index is only set to -1 here and no
// scenery is taken down, so RemoveStagePrefab has to run first, as it does in Initialize.
void CWorldModeManager::_Reset() {
    m_Info = {};
    m_Result = {};
    m_Schedule.clear();
    m_iNextEventStart = -1;
    m_iLastRemaining = -1;
    m_byNextEventFlags = kNoFlags;
    m_byPending = 0;
    m_bProcessed = false;
    m_bMiniMapRefresh = false;
    m_Stages = {};
    m_iCurrentStage = -1;
    m_bDeferredSpawn = false;
    m_bCountdownActive = false;
    m_iCountdownKind = 0;
    m_iCountdownEnd = 0;
    m_bRaidTimerStarted = false;
    m_iShownMinutes = m_iShownSeconds = -1;
}

void CWorldModeManager::Initialize() {
    RemoveStagePrefab();
    _Reset();
    // This drops the previous instance info, so it had to be cleared above while it was still
    // reachable.
    m_pInstanceInfo = std::make_unique<VPrefabInstanceInfo>();
    CDebugLog::ShowLog(1, "Memory allocation<VPrefabInstanceInfo, size(%d)> within 'CWorldModeManager::Initialize' function.",
                       56);
}

// The records, pending bits and countdown stay as they are until the next Initialize resets them.
void CWorldModeManager::DeInitialize() {
    RemoveStagePrefab();
    m_Schedule.clear();
}

// ---- receiving ----

void CWorldModeManager::SetModeInfo(const WorldModeInfo& info) {
    // Only the latest record is kept: a second one arriving before Update runs replaces the first,
    // which is then never announced.
    m_Info = info;
    m_byPending |= kPendingInfo;
    m_bProcessed = false;
    // The schedule entry takes the new window at once, because GetRemainingMinutes and
    // FindTodayScheduleIndex read the window from the list. An id that is not in the list changes
    // nothing there.
    for (District6ScheduleEntry& entry : m_Schedule) {
        if (entry.id != info.entryId) continue;
        entry.windowStart = info.entryStart;
        entry.windowEnd = info.entryEnd;
        break;
    }
}

void CWorldModeManager::SetModeResult(const WorldModeResult& result) {
    m_Result = result;
    m_byPending |= kPendingResult;
    m_bProcessed = false;
    for (District6ScheduleEntry& entry : m_Schedule) {
        if (entry.id != result.entryId) continue;
        // A closed entry is no longer a candidate for PickNextEvent.
        entry.state = District6ScheduleEntry::kClosed;
        entry.value = result.closingValue;
        break;
    }
}

void CWorldModeManager::SetSchedule(const std::vector<District6ScheduleEntry>& entries) {
    ClearSchedule();
    for (const District6ScheduleEntry& entry : entries) AddScheduleEntry(entry);
    // The flag waits until Update finds a minimap. PickNextEvent has to come after the list is
    // filled, since it scans m_Schedule.
    m_bMiniMapRefresh = true;
    PickNextEvent();
    // A world boss window opened before the schedule came shows it now.
    GetDisplay().RefreshWorldBossList();
}

void CWorldModeManager::PickNextEvent() {
    // If nothing below matches, the -1 stays and switches _UpdateAlarm off.
    m_iNextEventStart = -1;
    m_iLastRemaining = -1;
    m_byNextEventFlags = kNoFlags;
    const std::int64_t now = Now();
    for (const District6ScheduleEntry& entry : m_Schedule) {
        // The start must lie strictly after now: _UpdateAlarm calls this at the very second an
        // event starts, and that event must not be picked again. The first match in list order is
        // taken, and an entry without a date row is passed over.
        if (entry.state >= District6ScheduleEntry::kClosed || entry.startTime <= now || !IsSameDay(entry.startTime, now))
            continue;
        const TB_MODE_DISTRICT6_DATE* date = CTableManager::FindModeDistrict6Date(entry.dateId);
        if (!date) continue;
        m_iNextEventStart = entry.startTime;
        m_byNextEventFlags = date->dateFlags;
        return;
    }
}

// ---- window queries ----

const District6ScheduleEntry* CWorldModeManager::GetScheduleEntry(int position) const {
    // The pointer returned leads into m_Schedule, so it must not be kept across a change of the
    // list.
    if (position < 0 || position >= static_cast<int>(m_Schedule.size())) return nullptr;
    return &m_Schedule[static_cast<std::size_t>(position)];
}

const District6ScheduleEntry* CWorldModeManager::FindScheduleEntry(std::int32_t id) const {
    for (const District6ScheduleEntry& entry : m_Schedule)
        if (entry.id == id) return &entry;
    return nullptr;
}

int CWorldModeManager::FindTodayScheduleIndex(bool runningOnly) const {
    const std::int64_t now = Now();
    for (std::size_t i = 0; i < m_Schedule.size(); ++i) {
        const District6ScheduleEntry& entry = m_Schedule[i];
        // The window's start decides the day, so a window opened yesterday and running past
        // midnight does not count as today's.
        if (!IsSameDay(entry.windowStart, now)) continue;
        // The start is included and the end is not: a window from 1000 to 1600 runs at 1000 and at
        // 1599, but not at 1600.
        const bool running = entry.windowStart <= now && now < entry.windowEnd;
        if (running || (!runningOnly && entry.windowStart >= now)) return static_cast<int>(i);
    }
    return -1;
}

bool CWorldModeManager::IsScheduleRunning() const {
    // Until Update has processed the last record the answer is no, even if its entryEnd already
    // lies ahead.
    if (!CGameServerTimeManager::GetInstance().IsValid() || !m_bProcessed) return false;
    return m_Info.entryEnd > Now();
}

int CWorldModeManager::GetRemainingMinutes() const {
    if (!CGameServerTimeManager::GetInstance().IsValid() || !m_bProcessed) return 1;
    const District6ScheduleEntry* entry = FindScheduleEntry(m_Info.entryId);
    if (!entry) return 1;
    const std::int64_t left = entry->windowEnd - Now();
    // Whole minutes, rounded down but at least 1: 150 s gives 2, while 59 s or a window already
    // over gives 1. The early returns above give the same 1, so a caller cannot tell them from the
    // last minute.
    return left >= 60 ? static_cast<int>(left / 60) : 1;
}

int CWorldModeManager::GetModeStateTextId() const {
    if (m_Info.state != 0 && m_Info.state != 1 && m_Info.state != 4) return kStateTextOther;
    const TB_MODE_DISTRICT6* row = CTableManager::FindModeDistrict6(m_Info.modeId);
    // A missing row is answered like a staged one.
    return !row || row->staged != 0 ? kStateTextStaged : kStateTextUnstaged;
}

// ---- per frame ----

bool CWorldModeManager::_InCountdownMaze() {
    return g_bInMaze && g_nCurrentMazeKind == kCountdownMazeKind && g_nCurrentWorldID == kCountdownMaze;
}

void CWorldModeManager::_ClearCountdown() {
    m_bCountdownActive = false;
    m_iCountdownKind = 0;
    m_iCountdownEnd = 0;
    m_bRaidTimerStarted = false;
    m_iShownMinutes = m_iShownSeconds = -1;
}

void CWorldModeManager::Update() {
    IWorldModeDisplay& display = GetDisplay();
    // Without the panel nothing is consumed; pending records and the minimap flag wait for a later
    // frame.
    if (!display.HasInGamePanel()) return;
    // This comes before the records are processed, so their own SetVisibleDistrictAlarm calls have
    // the last word in the same frame.
    if (m_bMiniMapRefresh && display.HasMiniMap()) {
        display.SetVisibleDistrictAlarm(!m_Schedule.empty(), FindTodayScheduleIndex(true) >= 0);
        m_bMiniMapRefresh = false;
    }
    const std::int64_t now = Now();
    if (m_byPending == 0 || m_bProcessed) {
        _UpdateStages(now);
        _UpdateAlarm(now);
        _UpdateCountdown(now);
        return;
    }
    int stage = -1;
    // The result goes first because it clears the countdown; if both records are pending, the one
    // set up by the info record then survives. A stage from the info record also overrides the
    // result's.
    if (m_byPending & kPendingResult) stage = _ProcessResult();
    if (m_byPending & kPendingInfo) {
        const int infoStage = _ProcessInfo();
        if (infoStage >= 0) stage = infoStage;
    }
    // With no stage standing the new one is spawned now. Otherwise the old scenery goes first and
    // _UpdateStages spawns stage 0 in the next frame. The index is set after RemoveStagePrefab,
    // which resets it to -1, because _UpdateStages does nothing on a negative index.
    if (stage >= 0) {
        if (m_iCurrentStage < 0) {
            SpawnStage(stage);
        } else {
            RemoveStagePrefab();
            m_iCurrentStage = 0;
            m_bDeferredSpawn = true;
        }
    } else if (m_iCurrentStage >= 0) {
        // A record that brings no stage also takes down the one still standing.
        RemoveStagePrefab();
    }
    m_bProcessed = true;
}

void CWorldModeManager::_UpdateStages(std::int64_t now) {
    if (m_iCurrentStage < 0) return;
    if (m_bDeferredSpawn) {
        m_bDeferredSpawn = false;
        SpawnStage(m_iCurrentStage);
        return;
    }
    ModeStage& stage = m_Stages[static_cast<std::size_t>(m_iCurrentStage)];
    if (stage.noEnd || now < stage.end) return;
    if (!stage.ended) {
        // Removed this frame; the next stage follows one frame later.
        stage.ended = 1;
        // RemoveStagePrefab resets the index, so it is saved and put back; the ended mark then
        // lets the next frame go past this block to the following stage.
        const int index = m_iCurrentStage;
        RemoveStagePrefab();
        m_iCurrentStage = index;
        return;
    }
    const int next = m_iCurrentStage + 1;
    if (next >= kStageCount) {
        m_iCurrentStage = -1;
        return;
    }
    // Cleared before the call because SpawnStage leaves the index alone when the slot is empty.
    // With two stages loaded, slot 2 is empty after stage 1, the index stays -1 and the sequence
    // is over.
    m_iCurrentStage = -1;
    SpawnStage(next);
}

void CWorldModeManager::_UpdateAlarm(std::int64_t now) {
    IWorldModeDisplay& display = GetDisplay();
    if (m_iNextEventStart < 0 || !display.HasMiniMap()) return;
    if (now >= m_iNextEventStart) {
        PickNextEvent();
        return;
    }
    const std::int64_t remaining = m_iNextEventStart - now;
    // Several frames fall within one second, so the last value handled blocks repeats. At 300 s
    // left the display gets 5 minutes and 0 seconds; at 290 s the alarm is just made visible.
    if (remaining == m_iLastRemaining) return;
    if (std::find(kAlarmTimeSeconds.begin(), kAlarmTimeSeconds.end(), remaining) != kAlarmTimeSeconds.end())
        display.SetDistrictAlarmTime(m_byNextEventFlags, static_cast<int>(remaining / 60), static_cast<int>(remaining % 60));
    else if (std::find(kAlarmVisibleSeconds.begin(), kAlarmVisibleSeconds.end(), remaining) != kAlarmVisibleSeconds.end())
        display.SetVisibleDistrictAlarm(true, false);
    m_iLastRemaining = remaining;
}

void CWorldModeManager::_UpdateCountdown(std::int64_t now) {
    if (!m_bCountdownActive) return;
    IWorldModeDisplay& display = GetDisplay();
    // Kind 1 writes the notice line and kind 2 starts the raid timer. Once the time is up, the
    // code below clears both displays.
    if (now < m_iCountdownEnd && (m_iCountdownKind == 1 || m_iCountdownKind == 2)) {
        const std::int64_t left = m_iCountdownEnd - now;
        if (m_iCountdownKind == 1) {
            const int minutes = static_cast<int>(left / 60);
            const int seconds = static_cast<int>(left % 60);
            // The shown values start at -1 and are stored only when the line is written, so a
            // player who enters the maze midway sees the time at once. After that only a changed
            // second rewrites it. With 125 s left the texts are 02 and 05.
            if ((minutes != m_iShownMinutes || seconds != m_iShownSeconds) && _InCountdownMaze()) {
                m_iShownMinutes = minutes;
                m_iShownSeconds = seconds;
                wchar_t mm[16], ss[16];
                std::swprintf(mm, 16, L"%02d", minutes);
                std::swprintf(ss, 16, L"%02d", seconds);
                const std::wstring inner = FormatUITextW(kCountdownText, {mm, ss});
                display.SetNoticeLine(FormatUITextW(kCountdownWrapText, {inner.c_str()}));
            }
        } else if (!m_bRaidTimerStarted && _InCountdownMaze()) {
            // The flag is set only inside the maze, so a player arriving late starts the timer
            // with the time then left: 90 s are passed as 90000 ms.
            m_bRaidTimerStarted = true;
            display.StartRaidTimer(left * 1000, kRaidTimerOwner);
        }
        return;
    }
    _ClearCountdown();
    display.SetNoticeLine(std::wstring());
    display.RemoveRaidTimer(kRaidTimerOwner);
}

std::wstring CWorldModeManager::_ReplaceNotice(std::uint32_t textId, std::uint32_t displayTime) {
    std::wstring text = UIString(textId);
    IWorldModeDisplay& display = GetDisplay();
    // While directing is active the notice is dropped, not queued, but the text is still returned.
    if (!display.IsDirectingActive()) display.ReplaceCasualRaidNotice(text, displayTime);
    return text;
}

int CWorldModeManager::_ProcessResult() {
    IWorldModeDisplay& display = GetDisplay();
    display.SetVisibleDistrictAlarm(true, false);
    display.RefreshWorldBossList();
    int stage = -1;
    const TB_MODE_DISTRICT6* row = CTableManager::FindModeDistrict6(m_Result.modeId);
    // Despite its name, show selects the formatted or the plain notice here. An unstaged or
    // missing row gives neither a notice nor stages.
    if (row && row->staged != 0) stage = ShowModeNotice(*row, m_Result.show != 0, m_Result.noticeArgument, true);
    _ClearCountdown();
    display.SetNoticeLine(std::wstring());
    display.RemoveRaidTimer(kRaidTimerOwner);
    // Only its own bit is cleared, so a pending info record is still handled in the same Update.
    m_byPending &= static_cast<std::uint8_t>(~kPendingResult);
    return stage;
}

int CWorldModeManager::_ProcessInfo() {
    IWorldModeDisplay& display = GetDisplay();
    display.SetVisibleDistrictAlarm(true, true);
    display.RefreshWorldBossList();
    int stage = -1;
    const TB_MODE_DISTRICT6* row = CTableManager::FindModeDistrict6(m_Info.modeId);
    const std::uint8_t state = m_Info.state;
    // State 2 gives the formatted notice, 4 the start notice and 0 the open notice, while 1 gives
    // none. Only state 0 can play the movie and send the named plug-in event. A record with an
    // unknown row or state still reaches the countdown set-up below.
    if (row && state == 2) {
        stage = ShowModeNotice(*row, true, m_Info.noticeArgument, true);
    } else if (row && (state == 0 || state == 1 || state == 4)) {
        if (state == 0 || state == 4) {
            if (state == 4)
                _ReplaceNotice(static_cast<std::uint32_t>(row->startText), row->startTime);
            else
                _ReplaceNotice(static_cast<std::uint32_t>(row->openText), row->openTime);
            if (state == 0 && !display.IsDirectingActive()) display.PlayInfoMovie(row->infoMovie);
        }
        const std::wstring& eventName = row->eventName;
        if (state == 0 && !g_bInMaze && eventName != L"0")
            SendDistrict6Event(1, UIManager::WideToString(eventName.c_str()));
        if (_InCountdownMaze())
            if (const TB_MODE_RESOURCES* resources = CTableManager::FindModeResources(static_cast<std::uint8_t>(row->resourcesId)))
                stage = LoadStages(*resources);
    }
    _ClearCountdown();
    // The former countdown is gone even if this record brings none. A staged row gets kind 1, the
    // notice line; an unstaged or missing row gets kind 2, the raid timer. Nothing is drawn yet:
    // _UpdateCountdown does that from the next frame on.
    if (m_Info.countdownEnd > 0) {
        m_bCountdownActive = true;
        m_iCountdownKind = row && row->staged != 0 ? 1 : 2;
        m_iCountdownEnd = m_Info.countdownEnd;
    }
    m_byPending &= static_cast<std::uint8_t>(~kPendingInfo);
    return stage;
}

// ---- stages ----

int CWorldModeManager::ShowModeNotice(const TB_MODE_DISTRICT6& row, bool formatted, const std::wstring& argument,
                                      bool loadStages) {
    // The server's argument is substituted as text, never read as a format.
    const std::wstring text = formatted ? FormatUITextW(static_cast<std::uint32_t>(row.formattedText), {argument.c_str()})
                                        : UIString(static_cast<std::uint32_t>(row.plainText));
    IWorldModeDisplay& display = GetDisplay();
    if (!display.IsDirectingActive())
        display.ReplaceCasualRaidNotice(text, formatted ? row.formattedTime : row.plainTime);
    if (!formatted) display.PlayInfoMovie(row.infoMovie);
    int stage = -1;
    if (g_bInMaze && g_nCurrentMazeKind == kStageMazeKind && loadStages) {
        // Selector 0 loads the stages with either notice, 1 only with the plain one and 2 only
        // with the formatted one.
        const int selector = static_cast<int>(row.stageSelector);
        if (const TB_MODE_RESOURCES* resources = CTableManager::FindModeResources(static_cast<std::uint8_t>(row.resourcesId));
            resources && (selector == 0 || selector == (formatted ? 1 : 0) + 1))
            stage = LoadStages(*resources);
    }
    if (!g_bInMaze) SendDistrict6Event(0, std::string());
    return stage;
}

int CWorldModeManager::LoadStages(const TB_MODE_RESOURCES& row) {
    // All stages are timed from this one moment, not from the end of the one before: durations of
    // 60, 150 and 200 s end at now + 60, now + 150 and now + 200, so the second stands for about
    // 90 s. A duration of 0 has no end, and stages after it are not reached.
    const std::int64_t now = Now();
    m_Stages = {};
    int filled = 0;
    for (int i = 0; i < kStageCount; ++i) {
        const std::wstring& name = row.stageNames[static_cast<std::size_t>(i)];
        // Unused names are skipped and the rest move up: with "0", A and B, stage 0 is A and stage
        // 1 is B. Each keeps the duration of its own column, as StageDuration is given i and not
        // the filled slot.
        if (name == L"0" || name.empty()) continue;
        ModeStage& stage = m_Stages[static_cast<std::size_t>(filled++)];
        stage.prefab = name;
        stage.position = hkvVec3(row.position[0], row.position[1], row.position[2]);
        stage.start = now;
        const std::uint16_t duration = StageDuration(row, i);
        stage.end = now + duration;
        stage.noEnd = duration == 0 ? 1 : 0;
    }
    return filled > 0 ? 0 : -1;
}

void CWorldModeManager::SpawnStage(int index) {
    if (index < 0 || index >= kStageCount) return;
    if (!m_pInstanceInfo) m_pInstanceInfo = std::make_unique<VPrefabInstanceInfo>();
    const ModeStage& stage = m_Stages[static_cast<std::size_t>(index)];
    if (stage.prefab.empty()) return;
    // Set before loading, so a stage whose prefab cannot be loaded still uses up its time and the
    // sequence goes on.
    m_iCurrentStage = index;
    const std::string file = UIManager::WideToString(stage.prefab.c_str()) + ".vprefab";
    VPrefab* prefab = VPrefabManager::GlobalManager().LoadPrefab(file.c_str());
    if (!prefab) return;
    // The object filled here is the one RemoveStagePrefab clears, which ties the spawned scenery
    // to its removal.
    m_pInstanceInfo->m_vInstancePos = stage.position;
    m_pInstanceInfo->m_vInstanceEuler = hkvVec3();
    m_pInstanceInfo->m_bOutputInstances = true;
    prefab->Instantiate(*m_pInstanceInfo, true);
}

void CWorldModeManager::RemoveStagePrefab() {
    if (m_pInstanceInfo) m_pInstanceInfo->Clear();
    m_iCurrentStage = -1;
}

void CWorldModeManager::SendDistrict6Event(int kind, const std::string& name) {
    GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
    // Kind 0 goes out with an empty name whatever the caller passed. The local string keeps the
    // c_str pointer valid while the callbacks run.
    const std::string text = kind == 0 ? std::string() : name;
    VDistrict6EventDataObject_cl data(&callbacks.OnDistrict6Event, kind != 0, text.c_str());
    callbacks.OnDistrict6Event.TriggerCallbacks(&data);
}

void CWorldModeManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &OwnCallback()) return;
    if (SceneManager::GetInstance().GetCurrentSceneName() != "PlayScene") return;
    if (!m_bCountdownActive) return;
    // Forgetting what was shown makes _UpdateCountdown write the line or start the timer again
    // with the time then left. Kind and end time are kept, so the countdown itself runs on.
    m_iShownMinutes = m_iShownSeconds = -1;
    m_bRaidTimerStarted = false;
    IWorldModeDisplay& display = GetDisplay();
    display.SetNoticeLine(std::wstring());
    display.RemoveRaidTimer(kRaidTimerOwner);
}
