// The in-game panel's per-frame services while nothing changes: the maze
// retry button's update (alone in a maze that offers the retry, the play
// scene running, the state already shown) and the raid notices' countdown
// running down. "movie calls/frame" and "allocs/frame" count what the frames
// did besides their own work; both must be 0.
//
// Budgets (scripts/bench.sh checks them):
// budget: RetryButtonFrame cpu_us < 8.33 us (0.1 % of the frame)
// budget: RetryButtonFrame allocs/frame <= 0 allocations
// budget: RetryButtonFrame movie_calls/frame <= 0 calls
// budget: RaidCountdownFrame cpu_us < 8.33 us (0.1 % of the frame)
// budget: RaidCountdownFrame allocs/frame <= 0 allocations
// budget: RaidCountdownFrame movie_calls/frame <= 0 calls
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchMovieRoot.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr std::uint16_t kServicesBenchMaze = 4300;

class ServicesPlayScene : public SceneInterface {
public:
    ServicesPlayScene() : SceneInterface("PlayScene", 0) { m_bActivated = 1; }
    int ActivateScene() override { return 0; }
    int DeactivateScene() override { return 0; }
    void DoUpdateScene(float) override {}
};

struct ServicesBench {
    ServicesBench() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("qm_bench_services_" + std::to_string(::getpid()));
        TB_MAZE_INFO maze{};
        maze.key = kServicesBenchMaze;
        maze.mazeKind = 1;
        maze.retryMode = 1;  // offers the retry
        maze.entryLimit = 3;
        (void)QmLoadTableRows<TB_MAZE_INFO>(root, {maze});
        std::filesystem::remove_all(root);
        world = std::make_unique<qmbench::MoverGrid>(0);
        mazeWorld.SetWorldType(1);
        mazeWorld.SetCurrentWorldId(kServicesBenchMaze);
        g_pWorldResourceHandler = &mazeWorld;
        SceneManager::GetInstance().AddScene("PlayScene", new ServicesPlayScene);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        panel = GetInGamePanel();
        if (!panel) return;
        UIManager::SetCurrentPanel(panel);
        if (VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx"))
            UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        bound = panel->IsLoaded();
    }
    ~ServicesBench() {
        UIManager::GetInstance().Shutdown();
        SceneManager::GetInstance().DeInit();
        g_pWorldResourceHandler = nullptr;
        world.reset();
    }
    ServicesBench(const ServicesBench&) = delete;
    ServicesBench& operator=(const ServicesBench&) = delete;

    static std::size_t MovieCalls() { return UiMovie::Find(UiMovie::EntryKind::Invoke).size(); }

    qmbench::MovieRoot movieRoot;  // the panel's movie file, before the panel loads it
    std::unique_ptr<qmbench::MoverGrid> world;
    WorldResourceHandler mazeWorld;
    InGamePanel_cl* panel = nullptr;
    bool bound = false;
};

void SetServiceCounters(benchmark::State& state, std::size_t allocations, std::size_t calls) {
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["movie_calls/frame"] = double(calls) / double(state.iterations());
}

void RetryButtonFrame(benchmark::State& state) {
    ServicesBench bench;
    if (!bench.panel || !bench.bound) {
        state.SkipWithError("the in-game panel's container is not bound");
        return;
    }
    bench.panel->UpdateSharePointNotice(true);  // the state is shown once
    if (!bench.panel->GetMazeRetryState().shown) {
        state.SkipWithError("the retry button does not apply");
        return;
    }
    UiMovie::ClearJournal();
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) bench.panel->UpdateSharePointNotice(false);
    const std::size_t allocations = AllocationCounter::Count() - before;
    SetServiceCounters(state, allocations, ServicesBench::MovieCalls());
}
BENCHMARK(RetryButtonFrame)->Unit(benchmark::kMicrosecond);

void RaidCountdownFrame(benchmark::State& state) {
    ServicesBench bench;
    if (!bench.panel || !bench.bound) {
        state.SkipWithError("the in-game panel's container is not bound");
        return;
    }
    UiMovie::ClearJournal();
    // Long enough never to run out inside the measurement.
    bench.panel->SetRaidNoticeTime(1.0e9f);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) bench.panel->UpdateRaidNoticeTime(1.0f / 120.0f);
    const std::size_t allocations = AllocationCounter::Count() - before;
    SetServiceCounters(state, allocations, ServicesBench::MovieCalls());
}
BENCHMARK(RaidCountdownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
