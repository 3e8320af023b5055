#pragma once
// The timed district mode: server-scheduled district events with their
// announcements, countdowns and the scenery placed while an event runs. The
// receive handlers hand it the day's schedule, a mode-info record when an
// event starts or changes state and a mode-result record when it ends; the
// play scene's update turns them, once per frame, into minimap alarms,
// notices, a raid timer, up to three consecutive prefab stages and the game
// plug-in's district callback.
//
// Times are the server clock's seconds (0 while the clock is not valid);
// dates are compared by local calendar day.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/hkvMath.h"

class VPrefabInstanceInfo;
struct TB_MODE_DISTRICT6;
struct TB_MODE_RESOURCES;

// The last mode-info record: an event starts or changes state.
struct WorldModeInfo {
    std::uint8_t modeId = 0;  // row key of tb_Mode_District6
    std::uint8_t state = 0;   // 0, 1, 2 or 4
    std::wstring noticeArgument;
    std::int32_t entryId = 0;
    std::int64_t entryStart = 0;
    std::int64_t entryEnd = 0;
    std::int64_t countdownEnd = 0;
};

// The last mode-result record: an event ended.
struct WorldModeResult {
    std::uint8_t modeId = 0;
    std::wstring noticeArgument;
    std::uint8_t show = 0;
    std::int32_t entryId = 0;
    std::int32_t closingValue = 0;
};

struct District6ScheduleEntry {
    static constexpr std::int32_t kClosed = 3;
    std::int64_t startTime = 0;
    std::int32_t state = 0;
    std::uint16_t dateId = 0;  // row key of tb_Mode_District6_Date
    std::int32_t id = 0;
    std::int32_t value = 0;
    std::int64_t windowStart = 0;
    std::int64_t windowEnd = 0;
    std::uint8_t districtId = 0;  // row key of tb_Mode_District6 (the boss)
};

struct ModeStage {
    std::wstring prefab;
    hkvVec3 position;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::uint8_t noEnd = 0;
    std::uint8_t ended = 0;
};

// Where the manager shows things: the minimap's district alarm, the notice
// line, the casual-raid notice and timer, the information movie and the
// world-boss window. The default goes to the in-game panel; windows that are
// not built answer as absent.
class IWorldModeDisplay {
public:
    virtual ~IWorldModeDisplay() = default;
    virtual bool HasInGamePanel() = 0;
    virtual bool HasMiniMap() = 0;
    virtual void SetDistrictAlarmTime(std::uint8_t flags, int minutes, int seconds) = 0;
    virtual void SetVisibleDistrictAlarm(bool visible, bool second) = 0;
    virtual void SetNoticeLine(const std::wstring& text) = 0;
    virtual void ReplaceCasualRaidNotice(const std::wstring& text, std::uint32_t displayTime) = 0;
    virtual void PlayInfoMovie(const std::wstring& name) = 0;
    virtual void StartRaidTimer(std::int64_t milliseconds, int owner) = 0;
    virtual void RemoveRaidTimer(int owner) = 0;
    // Rebuilds the world-boss window's list when the window is open.
    virtual void RefreshWorldBossList() = 0;
    // Camera directing of the local player or a cutscene holds notices back.
    virtual bool IsDirectingActive() = 0;
};

class CWorldModeManager : public IVisCallbackHandler_cl {
public:
    static constexpr std::uint8_t kPendingInfo = 1;
    static constexpr std::uint8_t kPendingResult = 2;
    static constexpr std::uint8_t kNoFlags = 255;
    static constexpr int kStageCount = 3;
    static constexpr int kRaidTimerOwner = 2;
    static constexpr int kCountdownMaze = 30031;
    static constexpr int kCountdownMazeKind = 11;
    static constexpr int kStageMazeKind = 5;
    // Remaining seconds at which the alarm time is shown, and those at which
    // the alarm is only made visible.
    static constexpr std::array<std::int64_t, 4> kAlarmTimeSeconds = {300, 180, 60, 15};
    static constexpr std::array<std::int64_t, 4> kAlarmVisibleSeconds = {290, 170, 50, 5};
    // Text ids of the countdown and the state answers.
    static constexpr std::uint32_t kCountdownText = 37147;
    static constexpr std::uint32_t kCountdownWrapText = 37152;
    static constexpr int kStateTextOther = 37025;
    static constexpr int kStateTextStaged = 37007;
    static constexpr int kStateTextUnstaged = 37026;

    static CWorldModeManager& GetInstance() {
        static CWorldModeManager instance;
        return instance;
    }
    CWorldModeManager();
    ~CWorldModeManager() override;

    void Initialize();
    void DeInitialize();
    // Shutdown.
    void Release() { DeInitialize(); }
    void Update();
    void RemoveStagePrefab();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // From the receive handlers.
    void SetModeInfo(const WorldModeInfo& info);
    void SetModeResult(const WorldModeResult& result);
    void ClearSchedule() { m_Schedule.clear(); }
    void AddScheduleEntry(const District6ScheduleEntry& entry) { m_Schedule.push_back(entry); }
    // A new schedule: replaces the list, refreshes the minimap and picks the
    // next event.
    void SetSchedule(const std::vector<District6ScheduleEntry>& entries);
    void PickNextEvent();

    // For the windows.
    const District6ScheduleEntry* GetScheduleEntry(int position) const;
    const District6ScheduleEntry* FindScheduleEntry(std::int32_t id) const;
    // The position of today's running entry (with the flag clear, also one
    // of today still to come); -1 when none qualifies.
    int FindTodayScheduleIndex(bool runningOnly) const;
    bool IsScheduleRunning() const;
    int GetRemainingMinutes() const;
    int GetModeStateTextId() const;
    int GetScheduleCount() const { return static_cast<int>(m_Schedule.size()); }

    // Stages.
    int ShowModeNotice(const TB_MODE_DISTRICT6& row, bool formatted, const std::wstring& argument, bool loadStages);
    int LoadStages(const TB_MODE_RESOURCES& row);
    void SpawnStage(int index);
    void SendDistrict6Event(int kind, const std::string& name);

    // The current time: the server clock's seconds, 0 while it is invalid.
    static std::int64_t Now();
    // Whether two times fall on the same local calendar day.
    static bool IsSameDay(std::int64_t a, std::int64_t b);

    // Table fields the manager reads, by meaning.
    static bool IsStaged(const TB_MODE_DISTRICT6& row);

    // The display in use: the installed one, else the in-game panel's, which
    // start-up installs (InstallInGamePorts); null uninstalls.
    void SetDisplay(IWorldModeDisplay* display) { m_pDisplay = display; }
    IWorldModeDisplay& GetDisplay();
    bool HasDisplay() const { return m_pDisplay != nullptr; }
    static IWorldModeDisplay& PanelDisplay();

    std::int64_t GetNextEventStart() const { return m_iNextEventStart; }
    std::uint8_t GetNextEventFlags() const { return m_byNextEventFlags; }
    int GetCurrentStage() const { return m_iCurrentStage; }
    const ModeStage& GetStage(int index) const { return m_Stages[static_cast<std::size_t>(index)]; }
    bool IsDeferredSpawn() const { return m_bDeferredSpawn; }
    bool IsCountdownActive() const { return m_bCountdownActive; }
    int GetCountdownKind() const { return m_iCountdownKind; }
    const VPrefabInstanceInfo* GetInstanceInfo() const { return m_pInstanceInfo.get(); }
    bool IsProcessed() const { return m_bProcessed; }
    std::uint8_t GetPendingBits() const { return m_byPending; }
    VCallback* GetOwnCallback() const;

private:
    void _Reset();
    void _UpdateStages(std::int64_t now);
    void _UpdateAlarm(std::int64_t now);
    void _UpdateCountdown(std::int64_t now);
    int _ProcessResult();
    int _ProcessInfo();
    void _ClearCountdown();
    static bool _InCountdownMaze();
    std::wstring _ReplaceNotice(std::uint32_t textId, std::uint32_t displayTime);

    IWorldModeDisplay* m_pDisplay = nullptr;
    WorldModeInfo m_Info;
    WorldModeResult m_Result;
    std::vector<District6ScheduleEntry> m_Schedule;
    std::int64_t m_iNextEventStart = -1;
    std::int64_t m_iLastRemaining = -1;
    std::uint8_t m_byNextEventFlags = kNoFlags;
    std::uint8_t m_byPending = 0;
    bool m_bProcessed = false;
    bool m_bMiniMapRefresh = false;
    std::array<ModeStage, kStageCount> m_Stages{};
    int m_iCurrentStage = -1;
    bool m_bDeferredSpawn = false;
    std::unique_ptr<VPrefabInstanceInfo> m_pInstanceInfo;
    bool m_bCountdownActive = false;
    int m_iCountdownKind = 0;
    std::int64_t m_iCountdownEnd = 0;
    bool m_bRaidTimerStarted = false;
    int m_iShownMinutes = -1;
    int m_iShownSeconds = -1;
};
