// The in-game panel's per-frame cost: OnFrame over the whole window set (the
// 97 windows and 25 HUD parts), with no window open and with twenty windows
// open. "budget%" is the share of a 120 Hz frame (8.33 ms) one frame takes;
// the target is below 1%. "allocs/frame" counts heap allocations inside the
// frames.
//
// Budgets (scripts/bench.sh checks them):
// budget: InGameFrame/open:0 cpu_us < 83.3 us (1 % of the frame)
// budget: InGameFrame/open:20 cpu_us < 83.3 us (1 % of the frame)
#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

using qmbench::BenchClock;

struct Panel {
    explicit Panel(int openWindows) : panel(new InGamePanel_cl("GameContainer.gfx")) {
        CDebugLog::SetEcho(false);
        clock = new BenchClock();
        clock->SetTimeDifference(kFrame);
        Vision::SetTimer(clock);
        panel->Create();
        int opened = 0;
        for (int index = 0; index < InGamePanel_cl::kDialogCount && opened < openWindows; ++index) {
            auto* dialog = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
            if (!dialog) continue;
            dialog->SetVisible(true);
            ++opened;
        }
        children = panel->GetChildCount();
    }
    ~Panel() {
        panel->Destroy();
        Vision::SetTimer(nullptr);
    }
    BenchClock* clock = nullptr;
    VSmartPtr<InGamePanel_cl> panel;
    int children = 0;
};

void SetCounters(benchmark::State& state, std::size_t allocations, int children) {
    state.counters["budget%"] =
        benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["UIs"] = children;
}

void InGameFrame(benchmark::State& state) {
    Panel world(static_cast<int>(state.range(0)));
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) world.panel->OnFrame();
    SetCounters(state, AllocationCounter::Count() - before, world.children);
}
BENCHMARK(InGameFrame)->Arg(0)->Arg(20)->ArgName("open")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
