// The attack judgments' frame cost in test-client mode: 20 area searches over
// 500 movers (a local player among 499 monsters on a grid) and one mouse aim
// point a frame. "budget%" is the share of a 120 Hz frame (8.33 ms) one such
// frame takes; "allocs/frame" counts heap allocations inside the frames (0:
// no allocation per judgment once the candidate list has grown).
//
// Budgets (scripts/bench.sh checks them):
// budget: AreaSearchFrame cpu_us < 500 us
// budget: AreaSearchFrame allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

constexpr int kMovers = 500;
constexpr int kSearchesPerFrame = 20;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

void AreaSearchFrame(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    CGeneral::GetInstance().m_iTestClient = 1;
    auto world = std::make_unique<qmbench::MoverGrid>(kMovers);
    CMyPlayer* me = world->me;
    qmbench::BenchClock* clock = world->clock;
    AttackJudgmentTrigger trigger;
    trigger.targetFilter = 3;  // the local player's enemies
    trigger.radius = 400.0f;
    trigger.areaAngle = 120.0f;
    trigger.areaHeight = 300.0f;
    trigger.areaOffsetZ = -100.0f;
    TB_SKILL skill{};
    skill.key = 1;
    skill.maxTargets = 8;  // at most 8 targets
    CMySkillList& list = CMySkillList::GetInstance();
    float now = 0.0f;
    std::size_t allocations = 0, frames = 0, targets = 0;
    for (auto _ : state) {
        now += 1.0f / 120.0f;
        clock->SetTime(now);
        const std::size_t before = AllocationCounter::Count();
        for (int i = 0; i < kSearchesPerFrame; ++i) {
            ClearAttackTargetBlackboard();
            std::uint8_t count = 0;
            me->SetYaw(float(i) * 18.0f);
            (void)list.ResolveSkillTarget(me, &trigger, &skill, count);
            targets += count;
        }
        hkvVec3 point, target;
        benchmark::DoNotOptimize(list.GetMouseAimPoint(point, target, false));
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    // The first frame grows the candidate list once.
    state.counters["allocs/frame"] = frames > 1 ? double(allocations) / double(frames) : 0.0;
    state.counters["targets/search"] = frames ? double(targets) / double(frames * kSearchesPerFrame) : 0.0;
    world.reset();
    list.Clear();
    CGeneral::GetInstance().m_iTestClient = 0;
}
BENCHMARK(AreaSearchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
