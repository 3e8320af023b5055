// The quick menu's per-frame update.
//
// BM_QuickMenuUpdate: one frame of QuickMenuDialog_cl::Update with 500
// feralogue entries (a tenth of them waiting for their reward), seven
// achievement categories and three roulette events, the menu's movie bound.
// Budget: under 0.2 % of the 8.33 ms frame of 120 Hz (16.7 us); "allocs" the
// heap allocations of one frame (none).
//
// budget: BM_QuickMenuUpdate cpu_us < 16.7 us (0.2 % of the frame)
// budget: BM_QuickMenuUpdate allocs <= 0
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CRouletteEventManager.h"
#include "Network/Records/StateRecords.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

constexpr int kFeralogueEntries = 500;
constexpr float kFrame = 1.0f / 120.0f;

void BM_QuickMenuUpdate(benchmark::State& state) {
    UiMovie::ResetAll();
    UiMovie::SetJournalCapacity(0);
    CFeralogueMgr& feralogue = CFeralogueMgr::GetInstance();
    feralogue.Init();
    for (int i = 0; i < kFeralogueEntries; ++i) feralogue.SetEntryState(static_cast<std::uint32_t>(i + 1), i % 10 == 0 ? 3 : 1);
    CAchievementManager& achievements = CAchievementManager::GetInstance();
    achievements.Release();
    achievements.Init();
    // The three events received and open (no server clock: time 0 lies in
    // periods starting at 0).
    CRouletteEventManager& roulette = CRouletteEventManager::GetInstance();
    STRouletteInfo wheel;
    wheel.rouletteId = 5;
    wheel.endTime = 100;
    wheel.boardA = CRouletteEventManager::kTicketMoney;
    roulette.SetRouletteInfo(wheel);
    roulette.SetRouletteMyInfo(STU32U64{});
    STRpsInfo rsp;
    rsp.rpsEventId = 1;
    rsp.playLimit = 3;
    rsp.endTime = 100;
    roulette.SetRspInfo(rsp);
    STDiceInfo dice;
    dice.diceEventId = 1;
    dice.endTime = 100;
    roulette.SetDiceInfo(dice);

    VSmartPtr<QuickMenuDialog_cl> menu = new QuickMenuDialog_cl;
    menu->Create();
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\quickmenu.gfx");
    ScaleformListener_cl::BindMovieValue(menu.GetPtr(), "QuickMenuThis", UiMovie::AddClip(UiMovie::Root(movie), "quickmenu"));
    menu->OnLoadMovieValue("QuickMenuThis");
    menu->Update(kFrame);  // the counters take their values once

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        menu->Update(kFrame);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    menu->Destroy();
    menu = nullptr;
    feralogue.Init();
    achievements.Release();
    roulette.Reset();
    UiMovie::ResetAll();
}
BENCHMARK(BM_QuickMenuUpdate);

}  // namespace

BENCHMARK_MAIN();
