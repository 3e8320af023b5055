// The damage frame and hit evaluation's frame cost in test-client mode over
// 500 movers (a local player among 499 monsters on a grid): 20 hit
// evaluations (area search, dealt damage, buff step) and 20 damage frames of
// 16 targets each (push, gauge, hit record handed to the target) a frame.
// "budget%" is the share of a 120 Hz frame (8.33 ms) one such frame takes.
//
// Budgets (scripts/bench.sh checks them):
// budget: DamageFrame cpu_us < 1000 us
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "BenchWorld.h"
#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "Combat/SkillDamage.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kMovers = 500;
constexpr int kPerFrame = 20;
constexpr int kFrameTargets = 16;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

AttackJudgmentTrigger MakeTrigger() {
    AttackJudgmentTrigger t;
    t.targetFilter = 3;
    t.radius = 400.0f;
    t.areaAngle = 120.0f;
    t.areaHeight = 300.0f;
    t.areaOffsetZ = -100.0f;
    t.damageFactor = 1.0f;
    t.reactionKind = 3;
    t.pushDistance = 120.0f;
    t.pushHeightOnGround = 40.0f;
    t.value98 = 1;
    return t;
}

void DamageFrame(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    CGeneral::GetInstance().m_iTestClient = 1;
    auto world = std::make_unique<qmbench::MoverGrid>(kMovers);
    qmbench::MoverGrid& w = *world;
    w.me->SetLocalControl(true);
    for (CMonster* monster : w.monsters) {
        monster->SetMaxSuperArmorGage(1000.0f);
        monster->SetCurSuperArmorGage(1000.0f);
    }
    AttackJudgmentTrigger trigger = MakeTrigger();
    CMySkillList& list = CMySkillList::GetInstance();
    const SAttackEvent event{1, &trigger, 0};
    float now = 0.0f;
    std::size_t hits = 0;
    for (auto _ : state) {
        now += 1.0f / 120.0f;
        w.clock->SetTime(now);
        for (int i = 0; i < kPerFrame; ++i) {
            w.me->SetYaw(float(i) * 18.0f);
            CMonster* first = w.monsters[static_cast<std::size_t>(i * 7)];
            list.OnAttackJudgmentHit(w.me, w.me->GetPosition(), hkvVec3(0, -1, 0), event, first, 0, 0, 0, false, 0);
        }
        for (int i = 0; i < kPerFrame; ++i) {
            ClearAttackTargetBlackboard();
            for (int k = 0; k < kFrameTargets; ++k) {
                CMonster* target = w.monsters[static_cast<std::size_t>((i * kFrameTargets + k) % (kMovers - 1))];
                g_dwAttackTarget[k] = target->GetID();
                g_bAttackTargetReactionType[k] = 3;
                g_nAttackTargetDamage[k] = 100 + k;
                ShowSkillDamage(w.me, target, &trigger, w.me->GetPosition(), 0.0f, 0.0f, k, 0, 1, 0, false);
                ++hits;
            }
        }
        list.Update(1.0f / 120.0f);
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["hits/frame"] = state.iterations() ? double(hits) / double(state.iterations()) : 0.0;
    world.reset();
    list.Clear();
    CGeneral::GetInstance().m_iTestClient = 0;
}
BENCHMARK(DamageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
