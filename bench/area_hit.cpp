// One area hit of the local player on 100 of 500 movers a frame, as the
// server reports it: the damage message (main 6, sub 19) with 100 targets
// goes through the play scene's handler (decode, blackboard, HP of each
// target, the attacker's damage frame with its per-target hit display of
// the attack event, read from an action file the run writes, for the skill
// row the run writes).
// Server mode, a local player among 499 monsters on a grid.
// "budget%" is the share of a 120 Hz frame (8.33 ms); the baseline is the
// empty entity pass over the same movers, in the same run. "allocs/hit" is
// the heap allocations per target hit once the first frame has run.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_LocalAreaHit cpu_us - BM_EmptyEntityPass cpu_us < 500 us
// budget: BM_LocalAreaHit allocs/hit <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VisFile.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"
#include "System/ResourceManagers.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

constexpr int kMovers = 500;
constexpr int kTargets = 100;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

void SetBudgetCounter(benchmark::State& state) {
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}

constexpr std::uint16_t kAttackEvent = 1;

// An action file of one attack event (a knock-back judgment) in a data
// directory of its own; removed with the object.
struct AttackEventData {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_area_hit";
    ActionTrigger* judgment = nullptr;
    bool skillLoaded = false;
    AttackEventData() {
        std::filesystem::create_directories(dir / "Character/ActionData");
        judgment = NewActionTrigger(3);
        judgment->m_wID = kAttackEvent;
        auto* j = static_cast<AttackJudgmentTrigger*>(judgment);
        j->damageFactor = 1.0f;
        j->reactionKind = 3;
        j->radius = 500.0f;
        VAnimationInfo action;
        action.name = "Skill_Area";
        action.triggers = {judgment};
        const std::string file = WriteActionFile(257, {}, std::span<const VAnimationInfo>(&action, 1));
        std::ofstream(dir / "Character/ActionData/Area.adf", std::ios::binary) << file;
        // The skill of the hit: a plain damaging skill (the damage frame
        // shows nothing for a skill without a row).
        TB_SKILL skill{};
        skill.key = 1;
        skill.phaseAnims[0] = L"Skill_Area";
        skillLoaded = QmLoadTableRows(dir, std::vector<TB_SKILL>{skill});
        VisFile_cl::AddDataDirectory(dir.string().c_str());
        RegisterGameResourceManagers();
    }
    ~AttackEventData() {
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(dir.string().c_str());
        judgment->Release();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// The message's body as it arrives: main, sub and the fields.
std::vector<std::uint8_t> DamageBody(const qmbench::MoverGrid& w) {
    STDamageMessage message;
    for (int k = 0; k < kTargets; ++k) {
        STDamageInfo& t = message.targets.emplace_back();
        t.targetId = w.monsters[static_cast<std::size_t>(k * 4)]->GetID();
        t.reactionType = 3;
        t.damage = static_cast<std::uint32_t>(100 + k);
        t.damageValue = 1000000;
        t.extraMove[0] = 30.0f;
        t.flySpeed = 400.0f;
        t.hitPart = 255;
    }
    message.hit.attackerId = w.me->GetID();
    message.hit.skillId = 1;
    message.hit.hitValue1 = static_cast<std::int16_t>(kAttackEvent);
    message.hit.hitValue2 = 1;
    XPacket packet(6, 19);
    Wire::WriteRecord(packet, message);
    return std::vector<std::uint8_t>(packet.GetBody(), packet.GetBody() + packet.GetBodyLength());
}

void BM_LocalAreaHit(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    CGeneral::GetInstance().m_iTestClient = 0;
    auto world = std::make_unique<qmbench::MoverGrid>(kMovers);
    qmbench::MoverGrid& w = *world;
    AttackEventData data;
    w.me->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Area"));
    if (!w.me->GetAttackEvent(kAttackEvent) || !data.skillLoaded || !CTableManager::FindSkill(1)) {
        state.SkipWithError("the attack event or the skill row did not load");
        return;
    }
    auto scene = std::make_unique<PlayScene>();
    const std::vector<std::uint8_t> body = DamageBody(w);
    XPacketHeader header;
    header.wTotalLength = static_cast<std::uint16_t>(body.size() + XPacket::kHeaderSize);
    auto hit = [&] {
        XPacket packet(&header, body.data(), body.size());
        scene->receive_eSUB_CMD_SKILL_DAMAGE(packet);
    };
    hit();  // the first frame sizes what is kept between messages
    float now = 0.0f;
    const std::size_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        now += 1.0f / 120.0f;
        w.clock->SetTime(now);
        hit();
    }
    const std::size_t allocations = AllocationCounter::Count() - allocationsBefore;
    SetBudgetCounter(state);
    const double hits = double(state.iterations()) * kTargets;
    state.counters["allocs/hit"] = hits > 0 ? double(allocations) / hits : 0.0;
    scene.reset();
    world.reset();
}
BENCHMARK(BM_LocalAreaHit)->Unit(benchmark::kMicrosecond);

// The same movers' entity pass with nothing to do: the baseline.
void BM_EmptyEntityPass(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    qmbench::MoverGrid world(kMovers);
    float now = 0.0f;
    for (auto _ : state) {
        now += 1.0f / 120.0f;
        world.clock->SetTime(now);
        for (CMonster* m : world.monsters) m->PreThinkFunction();
    }
    SetBudgetCounter(state);
}
BENCHMARK(BM_EmptyEntityPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
