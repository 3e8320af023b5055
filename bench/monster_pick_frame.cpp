// One frame of a crowded maze: 1,000 registered movers (the local player and
// 999 monsters, all pickable), 500 of the monsters in an alpha fade, one
// mouse pick ray across the crowd and the interaction step of 50 interactive
// objects. "budget%" is the share of a 120 Hz frame (8.33 ms).
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_MonsterFadePickFrame cpu_us < 166.7 us (2 % of the frame)
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchWorld.h"
#include "Combat/InterActionManager.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/WorldResourceHandler.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kMovers = 1000;
constexpr int kFading = 500;
constexpr int kInteractive = 50;
constexpr float kFrame = 1.0f / 120.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

struct Maze {
    Maze() {
        CDebugLog::SetEcho(false);
        RunLoadTimeList();
        InterActionManager::GetInstance().Init();
        world.SetWorldType(1);
        g_pWorldResourceHandler = &world;
        grid = std::make_unique<qmbench::MoverGrid>(kMovers);
        const hkvAlignedBBox box(hkvVec3(-30, -30, 0), hkvVec3(30, 30, 150));
        for (CMonster* monster : grid->monsters) monster->SetCustomTraceBBox(box);
        for (int i = 0; i < kInteractive; ++i) {
            auto* object = static_cast<CInteractiveObject*>(
                VisGame_cl::CreateEntity("CInteractiveObject", hkvVec3(float(i) * 40.0f, -200.0f, 0.0f)));
            object->SetCustomTraceBBox(box);
            InterActionManager::GetInstance().AddObject(object, InterActionManager::KIND_INTERACTIVE);
        }
    }
    ~Maze() {
        grid.reset();
        InterActionManager::GetInstance().DeInit();
        g_pWorldResourceHandler = nullptr;
    }
    void Frame() {
        grid->clock->SetTime(grid->clock->GetTime() + kFrame);
        grid->clock->SetTimeDifference(kFrame);
        for (int i = 0; i < kFading; ++i) {
            CMonster* monster = grid->monsters[static_cast<std::size_t>(i)];
            if (!monster->GetAlphaFade().active) {
                const bool out = monster->GetAlpha() > 0.5f;
                monster->StartAlphaFade(monster->GetAlpha(), out ? 0.2f : 1.0f, 1.0f, 0);
            }
            monster->UpdateAlphaFades(kFrame);
        }
        float distance = 0.0f;
        // A ray along the grid's third row, from one side to the other.
        benchmark::DoNotOptimize(InterActionManager::GetInstance().PickObject(hkvVec3(-100, 160, 75),
                                                                              hkvVec3(2100, 160, 75), distance));
        InterActionManager::GetInstance().UpdateInteractions();
    }
    WorldResourceHandler world;
    std::unique_ptr<qmbench::MoverGrid> grid;
};

void BM_MonsterFadePickFrame(benchmark::State& state) {
    Maze maze;
    for (int i = 0; i < 60; ++i) maze.Frame();
    for (auto _ : state) maze.Frame();
    // Seconds per frame divided by the budget, in percent.
    state.counters["budget%"] = benchmark::Counter(
        kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonsterFadePickFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
