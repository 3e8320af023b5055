// The progress and ranking windows.
//
// AchievementRefresh: AchievementDialog_cl::RefreshAchievementList with 2,000
// achievements over the seven categories (a third claimable, a third in
// progress, a third rewarded) on the movie stand-in with its journal off,
// again with nothing changed since the last rebuild (a level change or a new
// achievement rebuilds the whole list): each row is found by its id in the
// window's index, and the row objects of the last rebuild whose inputs did
// not change are shown again. Budget: 1 ms, an eighth of the 8.33 ms frame
// of 120 Hz.
//
// AchievementAlarmIdle: one frame of the window's update while the alarm
// runs with nothing left to announce; RankingCountdownIdle: one frame of
// the open ranking window's update while the countdown's minute stays the
// same. Neither allocates.
//
// budget: AchievementRefresh cpu_us < 1000 us (an eighth of the frame)
// budget: AchievementAlarmIdle allocs <= 0
// budget: RankingCountdownIdle allocs <= 0
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMovieRoot.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CAchievementManager.h"
#include "System/CGameServerTimeManager.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_COMMON.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/Dialog/Events/RankingListDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr int kAchievements = 2000;
constexpr float kProgressFrame = 1.0f / 120.0f;

struct ProgressFixture {
    ProgressFixture() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        setenv("TZ", "UTC", 1);
        tzset();
        std::vector<TB_ACHIEVEMENT> rows;
        for (int i = 0; i < kAchievements; ++i) {
            TB_ACHIEVEMENT r{};
            r.key = static_cast<std::uint32_t>(10000 + i);
            r.category = static_cast<std::uint8_t>(i % 7);
            r.completionBit = static_cast<std::uint16_t>(i);
            r.icon = L"icon";
            r.goal = 10;
            rows.push_back(r);
        }
        TB_COMMON day{}, hour{};
        day.key = 50001, day.value = 2.0f;
        hour.key = 50002, hour.value = 6.0f;
        tables = std::filesystem::temp_directory_path() / ("qm_bench_progress_" + std::to_string(::getpid()));
        if (!QmLoadTableRows(tables, rows) || !QmLoadTableRows(tables, std::vector<TB_COMMON>{day, hour})) return;
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        UIManager::SetCurrentPanel(panel);
        VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        if (!movie) return;
        const Scaleform::GFx::Value root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        Scaleform::GFx::Value list = UiMovie::AddClip(root, "AchievementListClip");
        Scaleform::GFx::Value array;
        movie->GetGFxMovieInstance()->CreateArray(&array);
        list.SetMember("m_recvAchievementSubList", array);
        UiMovie::FireExternalInterface(movie, "onLoadGameprogressWindow", {UiMovie::AddClip(root, "ProgressClip")});
        UiMovie::FireExternalInterface(movie, "onLoadAchievementList", {list});
        UiMovie::FireExternalInterface(movie, "onLoadRanking", {UiMovie::AddClip(root, "RankingClip")});
        UiMovie::SetJournalCapacity(0);
        CAchievementManager& manager = CAchievementManager::GetInstance();
        manager.Release();
        manager.Init();
        // A third rewarded (finished bits), the rest in progress; then half
        // of those completed (claimable).
        std::uint8_t bits[CAchievementManager::kFinishedBytes] = {};
        std::vector<AchievementCount> progress;
        for (int i = 0; i < kAchievements; ++i) {
            // The finished bits reach 1,024 rows; the others are in progress.
            if (i % 3 == 0 && i < 8 * static_cast<int>(sizeof(bits))) bits[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
            else progress.push_back({static_cast<std::uint32_t>(10000 + i), 1});
        }
        manager.OnAchieveSelect(bits, progress);
        std::vector<AchievementCount> done;
        for (std::size_t i = 0; i < progress.size(); i += 2) done.push_back({progress[i].id, 10});
        manager.OnAchieveUpdate(done);
        achievements = panel->GetDialogAs<AchievementDialog_cl>(AchievementDialog_cl::kWindowIndex);
        ranking = panel->GetDialogAs<RankingListDialog_cl>(RankingListDialog_cl::kWindowIndex);
        if (ranking) ranking->Open(nullptr);
    }
    ~ProgressFixture() {
        if (ranking && ranking->IsOpen()) ranking->Close();
        CAchievementManager::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(tables, ignored);
    }
    ProgressFixture(const ProgressFixture&) = delete;
    ProgressFixture& operator=(const ProgressFixture&) = delete;

    qmbench::MovieRoot movieRoot;
    std::filesystem::path tables;
    AchievementDialog_cl* achievements = nullptr;
    RankingListDialog_cl* ranking = nullptr;
};

void AchievementRefresh(benchmark::State& state) {
    ProgressFixture fixture;
    if (!fixture.achievements) {
        state.SkipWithError("the achievement window is missing");
        return;
    }
    for (auto _ : state) fixture.achievements->RefreshAchievementList(false);
    if (fixture.achievements->GetAchievementRows().GetArraySize() != kAchievements)
        state.SkipWithError("the rows did not reach the array");
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(AchievementRefresh)->Unit(benchmark::kMicrosecond);

void AchievementAlarmIdle(benchmark::State& state) {
    ProgressFixture fixture;
    if (!fixture.achievements) {
        state.SkipWithError("the achievement window is missing");
        return;
    }
    CAchievementManager::GetInstance().ClearRecentChanges();
    fixture.achievements->SetAlarmRunning();
    fixture.achievements->Update(kProgressFrame);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        fixture.achievements->Update(kProgressFrame);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(AchievementAlarmIdle);

void RankingCountdownIdle(benchmark::State& state) {
    ProgressFixture fixture;
    if (!fixture.ranking || !fixture.ranking->IsOpen()) {
        state.SkipWithError("the ranking window is missing");
        return;
    }
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clock.m_bValid = true;
    clock.m_i64ServerTime = 1699849800;  // a Monday, 04:30
    fixture.ranking->Update(kProgressFrame);  // the minute shown once
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        fixture.ranking->Update(kProgressFrame);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RankingCountdownIdle);

}  // namespace

BENCHMARK_MAIN();
