// The particle effect spawner's refusals: one request refused by the cap of
// live particle groups and one refused by the cull distance. Both come
// before any instance is made, so a refused request is a file lookup by
// name, one count query and one distance test, with no heap allocation.
// The effect file is loaded once before the runs (a request finds it held).
//
// Beside them, the world-panel manager's frame over 200 world gauges: the
// stamina gauges of 200 other players in the registry, each made as the
// game makes it (CPlayer::ShowStaminaDisplay: the movie, its texture with a
// render context of its own, the quad and its mesh object). One iteration
// is one frame of the gauges: the main camera moves a little, the manager's
// Update places each gauge over its owner or hides it (the object
// visibility distance is set so that the farthest corners of the grid come
// and go as the camera circles), and the engine renders its offscreen
// contexts, where every gauge's movie context is cleared and drawn. The
// refusals and this frame together stay under 1 % of the frame (83.3 us).
//
// "allocs" counts the heap allocations of one request, or of one frame of
// the gauges, once running.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_SpawnerRefusedByCap cpu_us < 4.2 us (0.05 % of the frame)
// budget: BM_SpawnerRefusedByCap allocs <= 0
// budget: BM_SpawnerRefusedByCull cpu_us < 4.2 us (0.05 % of the frame)
// budget: BM_SpawnerRefusedByCull allocs <= 0
// budget: BM_PanelManagerTick200 cpu_us < 75 us (0.9 % of the frame)
// budget: BM_PanelManagerTick200 allocs <= 0
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Camera/ParticleEffectSpawner.h"
#include "Engine/VisCamera.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/hkvMath.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/SystemOption.h"
#include "System/LoadTimeObjects.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/VUserInterfaceScaleformPanel.h"

namespace {

constexpr const char* kEffect = "FXs/Bench/Spark.vpfx";
constexpr const char* kGaugeMovie = "GUI/stamina.gfx";

// A data folder holding the one effect file and the stamina gauge's movie,
// for the program's life.
struct EffectFolder {
    EffectFolder() {
        dir = std::filesystem::temp_directory_path() / ("qm_bench_spawner_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "FXs/Bench");
        std::filesystem::create_directories(dir / "GUI");
        std::ofstream(dir / kEffect) << "effect";
        std::ofstream(dir / kGaugeMovie, std::ios::binary) << "movie";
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

constexpr int kGauges = 200;

void BM_PanelManagerTick200(benchmark::State& state) {
    if (!Folder().loaded) {
        state.SkipWithError("the effect file did not load");
        return;
    }
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    const bool wasCompiled = UIConfig::UsesCompiledMovies();
    UIConfig::SetCompiledMovies(true);
    SystemOption& option = SystemOption::GetInstance();
    const float savedVisibility = option.GetObjectVisibilityValue();
    // The grid spans 1350 x 2850 units; seen from its middle its corners are
    // 1577 units away, so a distance of 1550 keeps the corner gauges coming
    // and going as the camera circles 50 units round the middle.
    option.SetObjectVisibilityValue(1550.0f);
    VUserInterfaceScaleformPanelManager& panels = VUserInterfaceScaleformPanelManager::GlobalManager();
    panels.RemoveAll();
    {
        qmbench::MoverGrid world(1);
        const std::vector<CPlayer*> owners = world.AddPlayers(kGauges);
        for (std::size_t i = 0; i < owners.size(); ++i)
            owners[i]->ShowStaminaDisplay(true, static_cast<int>(i % 100), 100);
        int withContext = 0;
        for (CPlayer* owner : owners) {
            const VUserInterfaceScaleformPanel* gauge = panels.FindById(owner->GetID());
            if (gauge && gauge->GetMeshObject() && gauge->GetMovieContext() &&
                VisRenderContextList_cl::Contains(gauge->GetMovieContext()))
                ++withContext;
        }
        if (panels.GetPanelCount() != kGauges || withContext != kGauges) {
            state.SkipWithError("the gauges were not all made with their movie texture and context");
        } else {
            // The list's record of renders is the engine stand-in's, read by
            // tests; the engine keeps none.
            VisRenderContextList_cl::SetJournalEnabled(false);
            Vision::Camera().Reset();
            const hkvMat3 rotation = Vision::Camera().GetRotation();
            const hkvVec3 middle(675.0f, 1425.0f, 300.0f);
            float angle = 0.0f;
            std::size_t allocs = 0;
            long long rendered = 0;
            long long shown = 0;
            for (auto _ : state) {
                angle += 0.01f;
                Vision::Camera().Set(rotation,
                                     middle + hkvVec3(50.0f * std::cos(angle), 50.0f * std::sin(angle), 0.0f));
                const std::size_t before = AllocationCounter::Count();
                panels.Update();
                rendered += VisRenderContextList_cl::RenderFrame();
                allocs += AllocationCounter::Count() - before;
            }
            for (CPlayer* owner : owners)
                if (const VUserInterfaceScaleformPanel* gauge = panels.FindById(owner->GetID()); gauge && gauge->IsShown())
                    ++shown;
            VisRenderContextList_cl::SetJournalEnabled(true);
            state.counters["allocs"] =
                benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
            state.counters["contexts"] =
                benchmark::Counter(static_cast<double>(rendered), benchmark::Counter::kAvgIterations);
            state.counters["shown"] = static_cast<double>(shown);
            qmbench::SetFrameBudgetCounter(state);
        }
        panels.RemoveAll();
    }
    Vision::Camera().Reset();
    option.SetObjectVisibilityValue(savedVisibility);
    UIConfig::SetCompiledMovies(wasCompiled);
}

}  // namespace

BENCHMARK(BM_SpawnerRefusedByCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnerRefusedByCull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelManagerTick200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
