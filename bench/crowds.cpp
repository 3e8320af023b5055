// The cost of the crowd passes: the mover visibility budget pass with 500
// monsters and 60 other players, and the pending-player ranking pass over
// 200 pending records (collect, rank, split; no player is built), each next
// to the same pass over an empty registry (the baseline). The counter
// "budget%" is the share of a 120 Hz frame (8.33 ms) one pass takes. One
// player's full build (entity, record, creation steps 4..36) is reported too.
//
// Budgets (scripts/bench.sh checks them):
// budget: VisibilityBudgetCrowd cpu_us - VisibilityBudgetEmpty cpu_us < 250 us
// budget: PendingPassCrowd cpu_us - PendingPassEmpty cpu_us < 100 us
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchWorld.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
constexpr int kMonsters = 500;
constexpr int kPlayers = 60;
constexpr int kPendingRecords = 200;

void SetBudgetCounter(benchmark::State& state) {
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// One budget pass per iteration (the pace is passed every call).
void VisibilityBudgetPass(benchmark::State& state, int monsters, int players) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    qmbench::MoverGrid world(monsters + 1);
    world.AddPlayers(players);
    for (auto _ : state) world.registry->UpdateMoverVisibilityBudget(CObjectMng::kVisibilityBudgetPace * 1.5f);
    SetBudgetCounter(state);
    state.counters["movers"] = monsters + players;
}
void VisibilityBudgetEmpty(benchmark::State& state) { VisibilityBudgetPass(state, 0, 0); }
void VisibilityBudgetCrowd(benchmark::State& state) { VisibilityBudgetPass(state, kMonsters, kPlayers); }
BENCHMARK(VisibilityBudgetEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(VisibilityBudgetCrowd)->Unit(benchmark::kMicrosecond);

// Collect, rank and split once per iteration; the build of the best one is
// left out (it is measured on its own below).
void PendingPass(benchmark::State& state, int records, int players) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    qmbench::MoverGrid world(1);
    world.AddPlayers(players);
    for (int i = 0; i < records; ++i) {
        STCharInfoEx info;
        info.objectId = static_cast<std::uint32_t>(20000 + i);
        info.base.charClass = 2;
        info.header.x = float(i * 37 % 3000);
        info.header.y = float(i * 91 % 3000);
        world.registry->AddPendingPlayer(info);
    }
    const hkvVec3 me = world.me->GetPosition();
    std::vector<CObjectMng::PendingCandidate> candidates;
    std::vector<std::uint32_t> hide, show;
    for (auto _ : state) {
        candidates.clear(), hide.clear(), show.clear();
        world.registry->CollectPendingPlayerCandidates(candidates);
        CObjectMng::SortPendingPlayerCandidates(me, 0, nullptr, candidates);
        world.registry->SplitPendingPlayerCandidates(candidates, CObjectMng::GetVisiblePlayerBudget(0), hide, show);
        benchmark::DoNotOptimize(show.data());
    }
    SetBudgetCounter(state);
    state.counters["candidates"] = records + players;
}
void PendingPassEmpty(benchmark::State& state) { PendingPass(state, 0, 0); }
void PendingPassCrowd(benchmark::State& state) { PendingPass(state, kPendingRecords, 0); }
BENCHMARK(PendingPassEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(PendingPassCrowd)->Unit(benchmark::kMicrosecond);

// One player built from a record and removed again per iteration.
void FullPlayerBuild(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    qmbench::MoverGrid world(1);
    STCharInfoEx info;
    info.objectId = 30000;
    info.base.charClass = 2;
    info.base.name = L"Bench";
    for (int e = 0; e < STCharInfo::kEquipSlots; ++e) info.equipment[e].itemId = 1000u + static_cast<std::uint32_t>(e);
    for (auto _ : state) {
        CPlayer* player = world.registry->CreatePlayer(hkvVec3(), "Bench", 2, info.objectId, 0, 0, 0, false);
        if (player) {
            player->ApplyCharInfo(info);
            player->RunAllCreationSteps(info);
        }
        world.registry->DestroyPlayer(info.objectId);
    }
    SetBudgetCounter(state);
}
BENCHMARK(FullPlayerBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
