// One play-scene update (the pop-up steps, the world manager, the common
// scene's pad, picking, fade and direction steps, the maze-end check, the
// re-entry deadline and the delayed spawns) with 500 movers in the registry
// and 200 delayed client spawns waiting. "budget%" is the share of a 120 Hz
// frame (8.33 ms) one update takes; the target is at most 3%.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisGame.h"
#include "GameObject/CMonster.h"
#include "GameObject/CMyPlayer.h"
#include "GameObject/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kMovers = 500;
constexpr int kDelayedSpawns = 200;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
constexpr float kFrame = 1.0f / 120.0f;

void PlaySceneUpdate(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    auto registry = std::make_unique<CObjectMng>();
    g_pObjectMng = registry.get();
    auto* me = static_cast<CMyPlayer*>(VisGame_cl::CreateEntity("CMyPlayer", hkvVec3(0, 0, 0)));
    me->SetID(1);
    registry->SetMyPlayer(me);
    for (int i = 0; i < kMovers; ++i) {
        const auto id = static_cast<std::uint32_t>(1000 + i);
        auto* mover = static_cast<CMover*>(VisGame_cl::CreateEntity("CMonster", hkvVec3(float(i), 0, 0)));
        mover->SetID(id);
        registry->AppendEntity(id, mover);
    }
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    g_bInMaze = 0;

    auto scene = std::make_unique<PlayScene>();
    // Spawns far in the future: every update walks all of them.
    for (int i = 0; i < kDelayedSpawns; ++i)
        scene->AddDelayedSpawn({i, 501, 1.0e9f, hkvVec3(float(i), 0, 0)});
    scene->DoUpdateScene(kFrame);  // the first frame refreshes the name plate
    for (auto _ : state) scene->DoUpdateScene(kFrame);
    benchmark::DoNotOptimize(scene->GetDelayedSpawns().size());

    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["movers"] = kMovers;
    state.counters["spawns"] = kDelayedSpawns;
    scene.reset();
    g_spMainCamera = nullptr;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
}
BENCHMARK(PlaySceneUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
