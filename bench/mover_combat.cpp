// The mover's combat share of a 120 Hz frame (8.33 ms):
// - HitFrame: 100 targets each take one hit record (ApplyDamageResult),
//   show its number (ShowDamageNumber) and play its hit effect (PlayHitEffect,
//   handed to the damage visualiser's bounded pool) in one frame;
// - BuffEventFrame: 500 movers, each with 10 ticking buffs and 4 due action
//   events (trigger-driven kinds) in one frame;
// - EmptyEntityPass: the same 500 movers visited with nothing to do, the
//   baseline of the same run.
// "budget%" is the share of the frame one such frame takes; "allocs/hit" the
// heap allocations per hit after the first frame.
//
// Budgets (scripts/bench.sh checks them):
// budget: HitFrame/1 cpu_us - EmptyEntityPass cpu_us < 400 us
// budget: HitFrame/1 allocs/hit <= 0
// budget: HitFrame/0 allocs/hit <= 0
// budget: BuffEventFrame cpu_us - EmptyEntityPass cpu_us < 1000 us
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "Engine/VisFile.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
constexpr int kHitTargets = 100;
constexpr int kMovers = 500;
constexpr int kBuffs = 10;
constexpr float kFrame = 1.0f / 120.0f;

class BenchMover : public CMoverEx {
public:
    bool LookupBuffRow(int buffId, BuffRowView& out) const override {
        if (buffId < 1 || buffId > kBuffs) return false;
        out = BuffRowView{};
        out.id = buffId;
        out.durationMs = 600000;
        out.tickMs = 500;
        out.statIds[0] = static_cast<std::uint8_t>(13 + buffId);
        out.statValues[0] = 1.0f;
        return true;
    }
    int AddStat(int stat, float value) override {
        m_stats[stat & 63] += value;
        return 0;
    }
    int RemoveStat(int stat, float value) override {
        m_stats[stat & 63] -= value;
        return 0;
    }

private:
    float m_stats[64] = {};
};

std::vector<std::unique_ptr<BenchMover>> MakeMovers(int count) {
    std::vector<std::unique_ptr<BenchMover>> movers;
    movers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto mover = std::make_unique<BenchMover>();
        mover->SetType(CGameObject::TYPE_MONSTER);
        mover->SetID(static_cast<std::uint32_t>(1000 + i));
        mover->SetPosition(hkvVec3(float(i % 25) * 80.0f, float(i / 25) * 80.0f, 0.0f));
        mover->SetStanceState(1);
        movers.push_back(std::move(mover));
    }
    return movers;
}

struct Setup {
    Setup() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        clock = new qmbench::BenchClock();
        Vision::SetTimer(clock);
    }
    ~Setup() {
        ActionTriggerTable::GetInstance().Clear();
        Vision::SetTimer(nullptr);
    }
    qmbench::BenchClock* clock = nullptr;
};

// A client root holding the common hit effect every hit plays.
struct HitEffectRoot {
    HitEffectRoot() {
        std::filesystem::create_directories(dir / "FXs/Common");
        std::ofstream(dir / "FXs/Common/EF_Common_DMG_Low.vpfx") << "fx";
        VisFile_cl::AddDataDirectory(dir.string().c_str());
    }
    ~HitEffectRoot() {
        VisFile_cl::RemoveDataDirectory(dir.string().c_str());
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_hit_effects";
};

void HitFrame(benchmark::State& state) {
    Setup setup;
    HitEffectRoot effects;
    const bool withEffect = state.range(0) != 0;
    auto movers = MakeMovers(kHitTargets);
    CMoverEx::HitResult hit;
    hit.attackerId = 1;
    hit.reactionKind = 0;  // push-only: the target keeps its motion
    hit.attackType = 1;
    hit.damage = 25;
    hit.yaw = -1000.0f;
    float now = 0.0f;
    std::size_t hits = 0, allocations = 0, measured = 0;
    for (auto _ : state) {
        now += kFrame;
        setup.clock->SetTime(now);
        const std::size_t before = AllocationCounter::Count();
        for (auto& mover : movers) {
            mover->ApplyDamageResult(hit);
            mover->ShowDamageNumber(hit.damage, 0, true, 0);
            if (withEffect) mover->PlayHitEffect(1, 0.0f, 50.0f, false, 0.0f, 0.0f, true);
            ++hits;
        }
        if (hits > static_cast<std::size_t>(kHitTargets)) {
            allocations += AllocationCounter::Count() - before;
            measured += kHitTargets;
        }
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["allocs/hit"] = measured ? double(allocations) / double(measured) : 0.0;
}
// Argument 1 with the hit effect, 0 without it (the share of the effect).
BENCHMARK(HitFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The four due events of a mover: a trail, user data 0 (nothing), an anim
// speed and a collision change, each from its own file trigger.
struct EventTriggers {
    EventTriggers() {
        Make(TrajectoryTrigger::KIND, 12);
        Make(UserDataTrigger::KIND, 18);
        Make(AnimSpeedTrigger::KIND, 33);
        Make(CollisionChangeTrigger::KIND, 44);
    }
    void Make(int triggerKind, std::uint8_t eventKind) {
        ActionTrigger* raw = NewActionTrigger(triggerKind);
        raw->m_fEndTime = 0.5f;
        held.emplace_back(raw);
        raw->Release();
        QueuedActionTrigger queued;
        queued.iKind = triggerKind;
        tagACTION_BUFFER entry;
        entry.Reset();
        entry.byKind = eventKind;
        entry.fDelay = -1.0f;
        entry.dwTrigger = ActionTriggerTable::GetInstance().Register(queued, ActionTriggerHandle::Hold(raw));
        entries.push_back(entry);
    }
    std::vector<VSmartPtr<ActionTrigger>> held;
    std::vector<tagACTION_BUFFER> entries;
};

void BuffEventFrame(benchmark::State& state) {
    Setup setup;
    auto movers = MakeMovers(kMovers);
    for (auto& mover : movers)
        for (int b = 1; b <= kBuffs; ++b) mover->SetBuffStatus(static_cast<std::uint16_t>(b), 1, 1);
    EventTriggers events;
    float now = 0.0f;
    for (auto _ : state) {
        now += kFrame;
        setup.clock->SetTime(now);
        for (auto& mover : movers) {
            for (int slot = 0; slot < kBuffs; ++slot) mover->UpdateBuffSlot(slot, kFrame);
            for (const tagACTION_BUFFER& entry : events.entries) mover->AddActionBuffer(entry);
            mover->ProcessActionBuffer(kFrame);
        }
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BuffEventFrame)->Unit(benchmark::kMicrosecond);

void EmptyEntityPass(benchmark::State& state) {
    Setup setup;
    auto movers = MakeMovers(kMovers);
    float now = 0.0f;
    for (auto _ : state) {
        now += kFrame;
        setup.clock->SetTime(now);
        for (auto& mover : movers) {
            mover->ProcessActionBuffer(kFrame);
            benchmark::DoNotOptimize(mover->GetPosition());
        }
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(EmptyEntityPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
