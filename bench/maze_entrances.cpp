// The maze entrances and the raid timer.
//
// RaidEnterRefresh: CasualRaidEnterUI_cl::RefreshMazeInfo for a special-maze
// portal over a 5,000-row tb_Maze_Info table (every 20th row in the shown
// maze's share group, so 250 rows are listed) on the movie stand-in with its
// journal off; the maze list walks the whole table at each opening.
// Budget: under 25 % of the 8.33 ms frame of 120 Hz.
//
// RaidTimerIdle: one frame of the raid timer's update while its timer runs;
// EntrancesIdle: one frame of both open entrances' updates. Neither
// allocates.
//
// budget: RaidEnterRefresh cpu_us < 2082 us (25 % of the frame)
// budget: RaidTimerIdle allocs <= 0
// budget: EntrancesIdle allocs <= 0
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "System/CGameServerTimeManager.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr int kMazeRows = 5000;
// Key of the one portal row the fixture writes, and the portal id passed to RefreshMazeInfo; the
// two must match for the day's maze to be found.
constexpr std::uint16_t kRaidPortal = 7;
constexpr std::uint16_t kShownMaze = 1000;
// Listed rows get group 900; the rest get 901 to 907, so none of them falls into the shown group
// by accident.
constexpr std::uint16_t kShownGroup = 900;
constexpr std::int64_t kSundayNine = 1766307600;  // 2025-12-21 09:00 UTC, a Sunday
constexpr float kEntranceFrame = 1.0f / 120.0f;

// The library may call a benchmark function several times while it settles the iteration count, so
// this whole setup must work again after its own teardown. The constructor reports failure by
// returning early with the dialog pointers still null, which is why each benchmark tests the ones
// it uses first.
struct EntranceFixture {
    EntranceFixture() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        // The zone applies to the whole process and the destructor does not restore it. With it,
        // local-time conversions of kSundayNine give the same weekday and hour on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        std::vector<TB_MAZE_INFO> mazes;
        for (int i = 0; i < kMazeRows; ++i) {
            TB_MAZE_INFO m{};
            // Keys run from 1000 to 5999, which fits the 16-bit key; kMazeRows can't grow past
            // 64536 without wrapping.
            m.key = static_cast<std::uint16_t>(kShownMaze + i);
            m.mazeGroup = static_cast<std::uint16_t>(i % 20 == 0 ? kShownGroup : kShownGroup + 1 + i % 7);
            m.elementId = static_cast<std::uint8_t>(1 + i % 6);
            m.requiredLevel = static_cast<std::uint8_t>(i % 60);
            m.requiredPoints = static_cast<std::uint16_t>(i % 300);
            m.entryLimit = 3;
            // Rows 20, 60, 100 and so on are also multiples of 20, so 125 of the 250 listed rows
            // name maze 1000 as their prerequisite and the other 125 have none.
            m.prerequisiteMazeId = i % 40 == 20 ? static_cast<std::uint32_t>(kShownMaze) : 0u;
            m.difficulty = static_cast<std::uint8_t>(i % 3);
            m.nameTextId = 801;
            mazes.push_back(m);
        }
        TB_DAILYMAZE_PORTAL daily{};
        daily.key = kRaidPortal;
        daily.kind = 4;  // special-maze mode 1
        // A view of the flat 42-entry array as seven days of six columns: days[d][c] points at
        // dayEntries[6 * d + c], so days[6][3] is entry 39. Writes through it land in the row
        // itself.
        std::uint16_t* days[7][6] = {
            {&daily.dayEntries[0], &daily.dayEntries[1], &daily.dayEntries[2], &daily.dayEntries[3], &daily.dayEntries[4], &daily.dayEntries[5]},
            {&daily.dayEntries[6], &daily.dayEntries[7], &daily.dayEntries[8], &daily.dayEntries[9], &daily.dayEntries[10], &daily.dayEntries[11]},
            {&daily.dayEntries[12], &daily.dayEntries[13], &daily.dayEntries[14], &daily.dayEntries[15], &daily.dayEntries[16], &daily.dayEntries[17]},
            {&daily.dayEntries[18], &daily.dayEntries[19], &daily.dayEntries[20], &daily.dayEntries[21], &daily.dayEntries[22], &daily.dayEntries[23]},
            {&daily.dayEntries[24], &daily.dayEntries[25], &daily.dayEntries[26], &daily.dayEntries[27], &daily.dayEntries[28], &daily.dayEntries[29]},
            {&daily.dayEntries[30], &daily.dayEntries[31], &daily.dayEntries[32], &daily.dayEntries[33], &daily.dayEntries[34], &daily.dayEntries[35]},
            {&daily.dayEntries[36], &daily.dayEntries[37], &daily.dayEntries[38], &daily.dayEntries[39], &daily.dayEntries[40], &daily.dayEntries[41]},
        };
        // All seven days get the same entries, so the result doesn't hang on the weekday. Column 2
        // holds maze 1001, which is row 1 and lies in group 902, so a mix-up with column 3 would
        // show in the chosen maze.
        for (auto& day : days) {
            *day[0] = 1;
            *day[2] = static_cast<std::uint16_t>(kShownMaze + 1);
            *day[3] = kShownMaze;
        }
        daily.images[0] = daily.images[1] = daily.images[2] = daily.images[3] = L"0";
        // The process id keeps concurrent runs apart. The path is set before the first early
        // return, so the destructor has a directory to remove even after a failed load.
        tables = std::filesystem::temp_directory_path() / ("qm_bench_entrances_" + std::to_string(::getpid()));
        if (!QmLoadTableRows(tables, mazes) || !QmLoadTableRows(tables, std::vector<TB_DAILYMAZE_PORTAL>{daily}))
            return;
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = kSundayNine;
        world = std::make_unique<qmbench::MoverGrid>(1);
        if (!world->me) return;
        // Listed rows require level 0, 20 or 40, so level 30 meets some of them and falls short of
        // others.
        world->me->SetLevel(30);
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        const Scaleform::GFx::Value& root = shown.root;
        UiMovie::SetJournalCapacity(0);
        // The lookups come after the panel is shown. Any of them may give null, and then only that
        // dialog's clip is skipped.
        raid = FindInGameDialog<CasualRaidEnterUI_cl>();
        maze = FindInGameDialog<MazeEnterUI_cl>();
        timer = FindInGameDialog<CasualRaidTimerUI_cl>();
        if (raid)
            ScaleformListener_cl::BindMovieValue(raid, CasualRaidEnterUI_cl::kMovieKey,
                                                 UiMovie::AddClip(root, "CasualRaidEnterUI"));
        if (maze)
            ScaleformListener_cl::BindMovieValue(maze, MazeEnterUI_cl::kMovieKey,
                                                 UiMovie::AddClip(root, "MazeEnterUI"));
        if (timer)
            ScaleformListener_cl::BindMovieValue(timer, CasualRaidTimerUI_cl::kMovieKey,
                                                 UiMovie::AddClip(root, "CasualraidTimer"));
    }
    // Runs after an early return too, hence the null tests. The dialogs are closed while their
    // pointers are still good, before the UI shuts down, and the player's world goes after the UI.
    ~EntranceFixture() {
        if (raid && raid->IsOpenUI()) raid->SetOpenUI(false);
        if (maze && maze->IsOpenUI()) maze->SetOpenUI(false);
        CGameServerTimeManager::GetInstance().Reset();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
        world.reset();
        // The error-code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(tables, ignored);
    }
    EntranceFixture(const EntranceFixture&) = delete;
    EntranceFixture& operator=(const EntranceFixture&) = delete;

    // Declared first, so it exists before the constructor body runs and is destroyed after all
    // other members.
    qmbench::MovieRoot movieRoot;
    std::unique_ptr<qmbench::MoverGrid> world;
    std::filesystem::path tables;
    CasualRaidEnterUI_cl* raid = nullptr;
    MazeEnterUI_cl* maze = nullptr;
    CasualRaidTimerUI_cl* timer = nullptr;
};

void RaidEnterRefresh(benchmark::State& state) {
    EntranceFixture fixture;
    if (!fixture.raid) {
        state.SkipWithError("the special-maze entrance is missing");
        return;
    }
    for (auto _ : state) fixture.raid->RefreshMazeInfo(1, kRaidPortal, 0, 0);
    // Checks the last refresh only, after timing ends; a wrong maze marks the run as failed
    // instead of reporting a time for the wrong work.
    if (fixture.raid->GetChosenMaze() != kShownMaze) state.SkipWithError("the day's maze was not shown");
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(RaidEnterRefresh)->Unit(benchmark::kMicrosecond);

void RaidTimerIdle(benchmark::State& state) {
    EntranceFixture fixture;
    if (!fixture.timer) {
        state.SkipWithError("the raid timer is missing");
        return;
    }
    // The product is computed as int: 1,000,000,000 fits under 2,147,483,647, but another factor
    // of ten would overflow.
    fixture.timer->StartTimer(1000 * 1000 * 1000, 1);
    // An unmeasured first update keeps one-time allocations out of the count.
    fixture.timer->Update(kEntranceFrame);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        fixture.timer->Update(kEntranceFrame);
        allocations += AllocationCounter::Count() - before;
    }
    // Averaged over iterations, so 5 allocations in 1000 frames give 0.005 and still exceed a
    // budget of zero.
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RaidTimerIdle);

void EntrancesIdle(benchmark::State& state) {
    EntranceFixture fixture;
    if (!fixture.raid || !fixture.maze) {
        state.SkipWithError("an entrance is missing");
        return;
    }
    // Fills the raid entrance's list before it opens, so the updates run over a populated window.
    fixture.raid->RefreshMazeInfo(1, kRaidPortal, 0, 0);
    fixture.raid->SetOpenUI(true);
    fixture.maze->SetOpenUI(true);
    fixture.raid->Update(kEntranceFrame);
    fixture.maze->Update(kEntranceFrame);
    std::size_t allocations = 0;
    for (auto _ : state) {
        // One count spans both updates, so a nonzero result doesn't tell which entrance allocated.
        const std::size_t before = AllocationCounter::Count();
        fixture.raid->Update(kEntranceFrame);
        fixture.maze->Update(kEntranceFrame);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(EntrancesIdle);

}  // namespace

BENCHMARK_MAIN();
