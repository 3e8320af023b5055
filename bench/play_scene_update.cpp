// One play-scene update (the pop-up steps, the world manager, the common
// scene's pad, picking, fade and direction steps, the maze-end check, the
// re-entry deadline and the delayed spawns) with 500 movers in the registry
// and 200 delayed client spawns waiting. "budget%" is the share of a 120 Hz
// frame (8.33 ms) one update takes; the target is at most 3%. The argument
// is the number of pick targets: 0, or every mover, placed so that the
// pointer's ray meets several of them each frame (picking traces the
// interaction manager's monster collection, which every monster joins when
// it is made, and takes the nearest).
//
// Budgets (scripts/bench.sh checks them):
// budget: PlaySceneUpdate/0 cpu_us < 250 us (3 % of the frame)
// budget: PlaySceneUpdate/500 cpu_us < 250 us (3 % of the frame)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "BenchWorld.h"
#include "Camera/CLogicCamera_cl.h"
#include "Combat/InterActionManager.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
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
    qmbench::AddLocalPlayer(*registry, hkvVec3(0, 0, 0), false);
    for (int i = 0; i < kMovers; ++i) {
        const auto id = static_cast<std::uint32_t>(1000 + i);
        auto* mover = static_cast<CMover*>(VisGame_cl::CreateEntity("CMonster", hkvVec3(float(i), 0, 0)));
        mover->SetID(id);
        registry->AppendEntity(id, mover);
    }
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    g_bInMaze = 0;
    const bool pickTargets = state.range(0) != 0;
    if (pickTargets) {
        // Along the view (+Y from the camera), some of them across the ray.
        const hkvVec3 eye = g_spMainCamera->GetPosition();
        registry->ForEachMonster([&](CMonster* monster) {
            const float i = static_cast<float>(monster->GetID() - 1000);
            const hkvVec3 centre = eye + hkvVec3(static_cast<float>(static_cast<int>(i) % 50) * 20.0f - 500.0f,
                                                 200.0f + i * 10.0f, 0.0f);
            monster->SetPosition(centre);
        });
    }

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
    state.counters["pickTargets"] = pickTargets ? kMovers : 0;
    if (pickTargets) InterActionManager::GetInstance().Release();
    scene.reset();
    g_spMainCamera = nullptr;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
}
BENCHMARK(PlaySceneUpdate)->Arg(0)->Arg(kMovers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
