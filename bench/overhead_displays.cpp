// The overhead display manager's frame: 300 character displays ask for a
// redraw in one frame, then the frames that draw them one by one (the
// manager's update, the per-frame callback, the engine's render of its
// context list with the transparent loop).
//
// BM_OverheadDisplayFrame: one such frame (when all 300 are drawn they ask
// again, outside the timing). Budget: under 1 % of the 8.33 ms frame of
// 120 Hz ("budget%" is the share of the frame). "allocs" counts the heap
// allocations of one frame once the queues have held 300 entries, the
// manager's and the movie stand-in's (none: the manager hands its texts over
// in argument values it keeps, and the stand-in builds no journal entry
// while its journal keeps none); "queue_allocs" those of the 300 requests
// after the first round (none: the queues keep their room).
//
// budget: BM_OverheadDisplayFrame cpu_us < 83.3 us (1 % of the frame)
// budget: BM_OverheadDisplayFrame allocs <= 0
// budget: BM_OverheadDisplayFrame queue_allocs <= 0
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr int kDisplays = 300;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

// A client root with the three movie files.
struct MovieRoot {
    MovieRoot() {
        root = std::filesystem::temp_directory_path() / "qm_bench_overhead";
        std::filesystem::create_directories(root / "GUI");
        for (const char* name : {"HeadUpStat.gfx", "speechbubble.gfx", "targetmarker.gfx"})
            std::ofstream(root / "GUI" / name);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    ~MovieRoot() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root, previous;
};

void Frame(EntityHeadUpDisplayMgr& manager) {
    manager.Update();
    Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks();
    VisRenderContextList_cl::RenderFrame();
}

void RequestAll(const std::vector<std::unique_ptr<EntityHeadUpDisplay>>& displays) {
    for (const auto& display : displays) display->RequestRedraw();
}

void BM_OverheadDisplayFrame(benchmark::State& state) {
    CDebugLog::SetNormalLogLv(10);
    MovieRoot movieRoot;
    UiMovie::SetJournalCapacity(0);
    VisRenderContextList_cl::SetJournalEnabled(false);
    EntityHeadUpDisplayMgr& manager = EntityHeadUpDisplayMgr::GetInstance();
    if (!manager.Init()) {
        state.SkipWithError("the overhead movies did not load");
        return;
    }
    UiMovie::Define(UiMovie::Root(manager.GetMovie(EntityHeadUpDisplayMgr::kMovieHeadUpStat)), "IsLoadCompleteIcon",
                    Scaleform::GFx::Value(true));
    std::vector<std::unique_ptr<EntityHeadUpDisplay>> displays;
    for (int i = 0; i < kDisplays; ++i) {
        auto display = std::make_unique<EntityHeadUpDisplay>(static_cast<std::uint32_t>(1000 + i), 0);
        display->GetCharacterData().texts[2] = L"Lv 12";
        displays.push_back(std::move(display));
    }
    // The first round fills the queues to 300 entries.
    RequestAll(displays);
    while (manager.GetQueuedCount(0) > 0 || manager.GetState() != 2) Frame(manager);
    std::size_t queueAllocs = 0;
    const std::size_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (manager.GetQueuedCount(0) == 0 && manager.GetState() == 2) {
            state.PauseTiming();
            const std::size_t at = AllocationCounter::Count();
            RequestAll(displays);
            queueAllocs += AllocationCounter::Count() - at;
            state.ResumeTiming();
        }
        Frame(manager);
        ++frames;
    }
    const std::size_t allocations = AllocationCounter::Count() - before - queueAllocs;
    state.counters["allocs"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["queue_allocs"] = double(queueAllocs);
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0 * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    displays.clear();
    manager.DeInit();
    UiMovie::ResetAll();
}
BENCHMARK(BM_OverheadDisplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
