// The particle effect spawner's refusals: one request refused by the cap of
// live particle groups and one refused by the cull distance. Both come
// before any instance is made, so a refused request is a file lookup by
// name, one count query and one distance test, with no heap allocation.
// The effect file is loaded once before the runs (a request finds it held).
//
// "allocs" counts the heap allocations of one request once running.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_SpawnerRefusedByCap cpu_us < 4.2 us (0.05 % of the frame)
// budget: BM_SpawnerRefusedByCap allocs <= 0
// budget: BM_SpawnerRefusedByCull cpu_us < 4.2 us (0.05 % of the frame)
// budget: BM_SpawnerRefusedByCull allocs <= 0
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "Camera/ParticleEffectSpawner.h"
#include "Engine/VisCamera.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/SystemOption.h"

namespace {

constexpr const char* kEffect = "FXs/Bench/Spark.vpfx";

// A data folder holding the one effect file, for the program's life.
struct EffectFolder {
    EffectFolder() {
        dir = std::filesystem::temp_directory_path() / ("qm_bench_spawner_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "FXs/Bench");
        std::ofstream(dir / kEffect) << "effect";
        VisFile_cl::AddDataDirectory(dir.c_str());
        loaded = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(kEffect) != nullptr;
    }
    ~EffectFolder() {
        VisFile_cl::RemoveDataDirectory(dir.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    bool loaded = false;
};

EffectFolder& Folder() {
    static EffectFolder folder;
    return folder;
}

void Refusals(benchmark::State& state, bool byCap) {
    if (!Folder().loaded) {
        state.SkipWithError("the effect file did not load");
        return;
    }
    Vision::Camera().Reset();
    VisParticleGroupManager_cl::GlobalManager().SetCurrentParticleGroupCount(byCap ? 1001 : 0);
    SystemOption::GetInstance().SetParticleVisibilityValue(3000.0f);
    const hkvVec3 at = byCap ? hkvVec3(100.0f, 0.0f, 0.0f) : hkvVec3(5000.0f, 0.0f, 0.0f);
    std::size_t allocs = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        VisParticleEffect_cl* effect = ParticleEffectSpawner::CreateParticleEffect(kEffect, at, hkvVec3());
        allocs += AllocationCounter::Count() - before;
        benchmark::DoNotOptimize(effect);
        if (effect) {
            state.SkipWithError("the request was not refused");
            break;
        }
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    VisParticleGroupManager_cl::GlobalManager().SetCurrentParticleGroupCount(0);
}

void BM_SpawnerRefusedByCap(benchmark::State& state) { Refusals(state, true); }
void BM_SpawnerRefusedByCull(benchmark::State& state) { Refusals(state, false); }

}  // namespace

BENCHMARK(BM_SpawnerRefusedByCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnerRefusedByCull)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
