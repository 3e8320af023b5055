// The movers' per-frame cost: 500 movers of the sample's sentinel class walk
// square waypoint loops, turn, switch between walk and run and queue delayed
// actions. One frame runs, per mover, the action queue, UpdateMotionState,
// MoveTick, UpdateTurn and the application of the motion delta. "budget%" is
// the share of a 120 Hz frame (8.33 ms) one frame takes; the baseline
// benchmark is the empty entity pass over the same movers (one empty virtual
// call each). "walking" counts the movers under way at the end. "allocs/frame" counts heap allocations inside the frames.
//
// Budgets (scripts/bench.sh checks them):
// budget: MoverFrame cpu_us - EmptyEntityPass cpu_us < 833.3 us (10 % of the frame)
// budget: MoverFrame allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/GameWorldManager.h"
#include "AllocationCounter.h"

namespace {

constexpr int kMovers = 500;
constexpr float kFrame = 1.0f / 120.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

using qmbench::BenchClock;

struct World {
    World() {
        CDebugLog::SetEcho(false);
        clock = new BenchClock();
        Vision::SetTimer(clock);
        GameWorldManager::GetInstance().SetGroundHeight(0.0f);
        auto loaded = std::make_shared<VAnimationSet>();
        loaded->Load(QM_BENCH_SAMPLE_ANIMATION);
        set = loaded;
        for (int i = 0; i < kMovers; ++i) {
            auto mover = std::make_unique<CMoverEx>();
            mover->GetAnimEntity().SetAnimationSet(set);
            mover->SetPosition(float(i % 25) * 400.0f, float(i / 25) * 400.0f, 0.0f);
            mover->SetMotion(CMoverEx::MOTION_STAND, false);
            mover->DetectTurnAnimations();
            movers.push_back(std::move(mover));
        }
    }
    ~World() {
        movers.clear();
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        Vision::SetTimer(nullptr);
    }
    void Refill(CMoverEx& mover, int i) {
        const hkvVec3 p = mover.GetPosition();
        const float side = 150.0f + float(i % 7) * 10.0f;
        mover.AddWaypoint(p.x + side, p.y);
        mover.AddWaypoint(p.x + side, p.y + side);
        mover.AddWaypoint(p.x, p.y + side);
        mover.SetMovePosition(p.x, p.y - 1.0f);
        mover.SetMoving(true);
    }
    void Frame() {
        clock->SetTime(clock->GetTime() + kFrame);
        clock->SetTimeDifference(kFrame);
        ++frame;
        for (int i = 0; i < kMovers; ++i) {
            CMoverEx& mover = *movers[i];
            if ((frame + i) % 240 == 0) {
                if (mover.IsStatus(CMoverEx::ST_RUN))
                    mover.ClearStatus(CMoverEx::ST_RUN);
                else
                    mover.SetStatus(CMoverEx::ST_RUN);
                tagACTION_BUFFER action;
                action.Reset();
                action.byKind = CMoverEx::ACT_HIT_SOUND;
                action.fDelay = 0.5f;
                action.WriteFloat(1.0f);
                mover.AddActionBuffer(action);
            }
            if (!mover.HasMoveTarget() && !mover.HasWaypoints()) Refill(mover, i);
            mover.ProcessActionBuffer(kFrame);
            mover.UpdateMotionState();
            mover.MoveTick();
            mover.UpdateTurn(kFrame);
            mover.IncPosition(mover.GetMotionDeltaWorldSpace());
            mover.ResetMotionDelta();
        }
    }
    BenchClock* clock = nullptr;
    std::shared_ptr<const VAnimationSet> set;
    std::vector<std::unique_ptr<CMoverEx>> movers;
    long frame = 0;
};

void SetCounters(benchmark::State& state, std::size_t allocations) {
    state.counters["budget%"] =
        benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}

void MoverFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 240; ++i) world.Frame();  // every mover under way
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) world.Frame();
    SetCounters(state, AllocationCounter::Count() - before);
    int walking = 0;
    for (auto& mover : world.movers) walking += mover->HasMoveTarget() ? 1 : 0;
    state.counters["walking"] = walking;
}
BENCHMARK(MoverFrame)->Unit(benchmark::kMicrosecond);

void EmptyEntityPass(benchmark::State& state) {
    World world;
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        for (auto& mover : world.movers) mover->OnFrameStep("pass");
        benchmark::ClobberMemory();
    }
    SetCounters(state, AllocationCounter::Count() - before);
}
BENCHMARK(EmptyEntityPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
