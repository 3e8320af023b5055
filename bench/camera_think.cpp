// The main camera's think: the follow camera behind a moving player with
// collision over 200 boxes (walls, fadeable meshes and entities around the
// path; the camera keeps being pulled in and let out) and a running shake.
// "budget%" is the share of a 120 Hz frame (8.33 ms) one think takes;
// "allocs/frame" counts heap allocations per think after the first frames.
//
// EntityPass, the baseline, runs the think hooks of an empty entity over
// the same number of iterations.
//
// Budgets (scripts/bench.sh checks them):
// budget: CameraThink cpu_us - EntityPass cpu_us < 83.3 us (1 % of the frame)
// budget: CameraThink allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "Physics/VisPhysicsRaycast.h"
#include "System/VisionAppAccess.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
constexpr int kBoxes = 200;

struct CameraWorld {
    VisPhysicsModule_cl physics;
    VSmartPtr<CLogicCamera_cl> camera;
    VSmartPtr<VisBaseEntity_cl> player;
    std::vector<std::unique_ptr<VisStaticMeshInstance_cl>> meshes;
    std::vector<VSmartPtr<VisBaseEntity_cl>> entities;
    int frame = 0;

    CameraWorld() {
        CDebugLog::SetEcho(false);
        GetOrCreateVisionApp()->SetPhysicsModule(&physics);
        VisPhysicsRaycastWorld& world = VisPhysicsRaycastWorld::Global();
        world.Clear();
        for (int i = 0; i < kBoxes; ++i) {
            // Boxes along both sides of the player's path, some across it.
            const float x = float(i / 2) * 40.0f, y = (i % 2 ? -1.0f : 1.0f) * (60.0f + float(i % 7) * 30.0f);
            const hkvAlignedBBox box({x, y - 10.0f, -50.0f}, {x + 20.0f, y + 10.0f, 200.0f});
            if (i % 3 == 2) {
                entities.emplace_back(new VisBaseEntity_cl());
                world.Add({box, VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY, entities.back().GetPtr(), 0x01u});
                continue;
            }
            meshes.push_back(std::make_unique<VisStaticMeshInstance_cl>(1u, std::uint32_t(i), box,
                                                                        i % 3 ? "Tree" : "Wall", 2));
            meshes.back()->SetCollisionBitmask(i % 3 ? CameraLookAtInputModifier::kFadeable : 0u);
            world.Add({box, VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY, meshes.back().get(), 0x01u});
        }
        camera = new CLogicCamera_cl();
        camera->InitFunction();
        player = new VisBaseEntity_cl();
        camera->SetTarget(player.GetPtr(), 0, true);
        camera->ResetToFollowCamera(false);
        static_cast<CameraShake*>(camera->GetModifier(7))->StartShake(1.0e9f);
    }
    ~CameraWorld() {
        camera->DeInitFunction();
        VisPhysicsRaycastWorld::Global().Clear();
        GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
    }
    void Frame() {
        ++frame;
        player->SetPosition(float(frame % 200) * 20.0f, 0.0f, 0.0f);
        camera->SetOrientation(float(frame % 360), 0.0f, -10.0f);
        camera->ThinkFunction();
        VisPhysicsRaycastWorld::Global().FinishQueuedRaycasts();
    }
};

void CameraThink(benchmark::State& state) {
    CameraWorld world;
    for (int i = 0; i < 400; ++i) world.Frame();  // lists and buffers reach their size
    const std::size_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? double(AllocationCounter::Count() - before) / double(frames) : 0.0;
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(CameraThink)->Unit(benchmark::kMicrosecond);

void EntityPass(benchmark::State& state) {
    VSmartPtr<VisBaseEntity_cl> entity = new VisBaseEntity_cl();
    for (auto _ : state) {
        entity->PreThinkFunction();
        entity->ThinkFunction();
        benchmark::DoNotOptimize(entity.GetPtr());
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(EntityPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
