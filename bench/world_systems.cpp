// One frame of the in-world systems in a maze of 300 sectors: the sector
// handler's search for the player's sector (the player walks through the
// sectors, so entered / left events reach the situation music), the music's
// update in cue mode after a hit, and the world mode manager's update with a
// schedule and a countdown. "budget%" is the share of a 120 Hz frame
// (8.33 ms) one such frame takes; the target is at most 1.2 % (0.1 ms).
//
// Budgets (scripts/bench.sh checks them):
// budget: WorldSystemsFrame cpu_us < 100 us
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchWorld.h"
#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kSectors = 300;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

using qmbench::BenchClock;

// Shows nothing; the manager's work is what is measured.
class QuietDisplay : public IWorldModeDisplay {
public:
    bool HasInGamePanel() override { return true; }
    bool HasMiniMap() override { return true; }
    void SetDistrictAlarmTime(std::uint8_t, int, int) override {}
    void SetVisibleDistrictAlarm(bool, bool) override {}
    void SetNoticeLine(const std::wstring&) override {}
    void ReplaceCasualRaidNotice(const std::wstring&, std::uint32_t) override {}
    void PlayInfoMovie(const std::wstring&) override {}
    void StartRaidTimer(std::int64_t, int) override {}
    void RemoveRaidTimer(int) override {}
    void RefreshWorldBossList() override {}
    bool IsDirectingActive() override { return false; }
};

void WorldSystemsFrame(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    auto* clock = new BenchClock();
    Vision::SetTimer(clock);
    auto registry = std::make_unique<CObjectMng>();
    g_pObjectMng = registry.get();
    auto* me = qmbench::AddLocalPlayer(*registry, hkvVec3(0, 0, 0), false);

    WorldResourceHandler world;
    g_pWorldResourceHandler = &world;
    world.SetWorldType(1);
    VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
    plugin.ClearEventObjects();
    for (int i = 0; i < kSectors; ++i) {
        auto box = std::make_unique<VSectorBox>(1000 + i, hkvVec3(float(i % 20) * 100.0f, float(i / 20) * 100.0f, 0.0f),
                                                hkvVec3(), 0, 5000 + i);
        box->SetSize({100.0f, 100.0f, 400.0f});
        plugin.AddEventObject(std::move(box));
    }
    SectorHandler sectors;
    g_pSectorHandler = &sectors;
    sectors.Init();
    CircumstancesHandler music;
    music.RegisterCallbacks();
    music.SetCueMode(1);
    music.SetBossBGMInfo("BGM/Maze", "BGM/Boss");

    CGameServerTimeManager& serverClock = CGameServerTimeManager::GetInstance();
    serverClock.m_bValid = true;
    serverClock.m_i64ServerTime = 1'800'000'000;
    CWorldModeManager modes;
    QuietDisplay display;
    modes.Initialize();
    modes.SetDisplay(&display);
    std::vector<District6ScheduleEntry> schedule(24);
    for (int i = 0; i < 24; ++i) schedule[static_cast<std::size_t>(i)] = {serverClock.m_i64ServerTime + 600 * i, 0, 40, i};
    modes.SetSchedule(schedule);
    WorldModeInfo info;
    info.modeId = 1;
    info.state = 1;
    info.countdownEnd = serverClock.m_i64ServerTime + 3600;
    modes.SetModeInfo(info);
    g_bInMaze = 1;
    g_nCurrentMazeKind = CWorldModeManager::kCountdownMazeKind;
    g_nCurrentWorldID = CWorldModeManager::kCountdownMaze;

    float now = 0.0f;
    int frame = 0;
    for (auto _ : state) {
        now += 1.0f / 120.0f;
        clock->SetTime(now);
        if (++frame % 120 == 0) ++serverClock.m_i64ServerTime;
        // The player crosses a sector every 30 frames.
        const int cell = (frame / 30) % kSectors;
        me->SetPosition(hkvVec3(float(cell % 20) * 100.0f, float(cell / 20) * 100.0f, 0.0f));
        if (frame % 60 == 0) music.OnCombat(nullptr, 2);
        sectors.Update(1.0f / 120.0f);
        music.Update(1.0f / 120.0f);
        modes.Update();
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    g_nCurrentWorldID = 0;
    modes.DeInitialize();
    music.DeregisterCallbacks();
    sectors.DeInit();
    g_pSectorHandler = nullptr;
    plugin.ClearEventObjects();
    g_pWorldResourceHandler = nullptr;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
    Vision::SetTimer(nullptr);
}
BENCHMARK(WorldSystemsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
