// The community stage's per-frame countdowns with nothing shown changing: 50
// counting boosters with hours left and the play-time reward counting, one
// 120 Hz frame after another (no whole second passes between two frames, so
// no icon, window text or alarm is touched). "budget%" is the share of a
// 120 Hz frame (8.33 ms) one such frame takes; "allocs/frame" counts heap
// allocations inside the frames.
//
// Budgets (scripts/bench.sh checks them):
// budget: BoosterAndPlayTimeFrame cpu_us < 4.16 us
// budget: BoosterAndPlayTimeFrame allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Network/Records/MissionRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_CHECK_ACCESS_REWARD.h"

namespace {

constexpr int kBoosters = 50;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

template <class Row>
bool LoadBenchRows(const std::vector<Row>& rows) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_boosters";
    const bool loaded = QmLoadTableRows(dir, rows);
    std::filesystem::remove_all(dir);
    return loaded;
}

void BoosterAndPlayTimeFrame(benchmark::State& state) {
    CDebugLog::SetEcho(false);
    std::vector<TB_BOOSTER> rows;
    for (int i = 1; i <= kBoosters; ++i) {
        TB_BOOSTER row{};
        row.key = static_cast<std::uint16_t>(i);
        row.effectTypes[0] = 3;
        row.effectValues[0] = 0.1f;
        row.countingRule = 3;  // counts in any mode
        rows.push_back(row);
    }
    TB_CHECK_ACCESS_REWARD access{};
    access.key = 1;
    access.thresholds[0] = 36000;
    access.thresholds[1] = 72000;
    access.thresholds[2] = 108000;
    if (!LoadBenchRows(rows) || !LoadBenchRows(std::vector<TB_CHECK_ACCESS_REWARD>{access})) {
        state.SkipWithError("tables not loaded");
        return;
    }
    auto* clock = new qmbench::BenchClock();
    clock->AddRef();
    Vision::SetTimer(clock);
    clock->SetTime(0.0f);
    CGameServerTimeManager& server = CGameServerTimeManager::GetInstance();
    server.m_bValid = true;
    server.m_i64ServerTime = 1'700'000'000;
    CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    boosters.Release();
    for (int i = 1; i <= kBoosters; ++i) {
        STBoosterEntry entry;
        entry.boosterId = static_cast<std::uint16_t>(i);
        entry.boosterTime = 10 * 3600;
        boosters.AddOrUpdateBooster(&entry, 1);
    }
    CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    attendance.Reset();
    STAttendancePlayTimeInfo playTime;
    playTime.playTimeStage = 0;
    attendance.SetPlayTimeInfo(&playTime);
    float now = 0.0f;
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        // Under a second since the last whole-second step: nothing shown
        // changes, as in most frames.
        now += 1.0f / 120.0f;
        // The last whole-second step stays at 0 s: time runs from 0 to just
        // under 1 s and starts again.
        if (now >= 0.99f) now = 0.0f;
        clock->SetTime(now);
        const std::size_t before = AllocationCounter::Count();
        attendance.UpdatePlayTime();
        boosters.UpdateBoosters();
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0.0;
    boosters.Release();
    attendance.Reset();
    server.Reset();
    Vision::SetTimer(nullptr);
    clock->Release();
}

}  // namespace

BENCHMARK(BoosterAndPlayTimeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
