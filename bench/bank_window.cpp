// The open bank window's per-frame work over three full tabs of eight pages
// (384 slots each), with the in-game panel built and its movies unbound (the
// movie's own cost is not the client's):
//
// BankUpdateFrame: one frame of BankDialog_cl::Update while the window
// redraws after page and tab changes and walks its compare refresh: the
// three redraw phases and ten compare states a frame, a new change as soon
// as the last one is done.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one iteration takes;
// "allocs/frame" the heap allocations of one frame after the first cycle.
//
// budget: BankUpdateFrame cpu_us < 41.6 us (0.5 % of the frame)
// budget: BankUpdateFrame allocs/frame < 0.01
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kTabSlots = 384;
constexpr std::uint32_t kBankBenchItem = 5001, kBankBenchClassify = 3;

struct BankBench {
    BankBench() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("qm_bench_bank_" + std::to_string(::getpid()));
        TB_ITEM_CLASSIFY classify{};
        classify.key = kBankBenchClassify;
        classify.equipSlot = 1;  // a weapon: the compare state is computed
        (void)QmLoadTableRows<TB_ITEM_CLASSIFY>(root, {classify});
        TB_ITEM item{};
        item.key = kBankBenchItem;
        item.classifyId = kBankBenchClassify;
        (void)QmLoadTableRows<TB_ITEM>(root, {item});
        std::filesystem::remove_all(root);
        world = std::make_unique<qmbench::MoverGrid>(0);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        if (InGamePanel_cl* panel = GetInGamePanel()) bank = panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex);
        if (!bank) return;
        bank->ClearAllSlots();
        std::int64_t serial = 1;
        for (int bag : BankDialog_cl::kBagTypes) {
            bank->SetBagSlotInfo(bag, kTabSlots / 12, kTabSlots);
            for (int position = 0; position < kTabSlots; ++position) {
                STItemInfo record;
                record.itemId = static_cast<std::int32_t>(kBankBenchItem);
                record.serial = serial++;
                record.count = 1;
                bank->SetSlotItem(bag, position, record);
            }
        }
        bank->Open(nullptr);
    }
    ~BankBench() {
        UIManager::GetInstance().Shutdown();
        world.reset();
    }
    BankBench(const BankBench&) = delete;
    BankBench& operator=(const BankBench&) = delete;

    bool Busy() const { return bank->IsShowPending() || bank->IsRefreshPending(); }
    // The next page of the tab, the next tab after the last page.
    void Change() {
        ++step;
        const int tab = (step / BankDialog_cl::kPageCount) % 3;
        const int page = step % BankDialog_cl::kPageCount;
        bank->SetSelectTab(BankDialog_cl::kBagTypes[tab], page * BankDialog_cl::kSlotsPerPage);  // the shown bag
        bank->ShowTab(bank->GetTab(), tab, bank->GetPage(), page);
    }

    std::unique_ptr<qmbench::MoverGrid> world;
    BankDialog_cl* bank = nullptr;
    int step = 0;
};

void BankUpdateFrame(benchmark::State& state) {
    BankBench bench;
    if (!bench.bank) {
        state.SkipWithError("the in-game panel has no bank window");
        return;
    }
    // One whole round of the tabs and pages first: every widget exists.
    for (int i = 0; i < 3 * BankDialog_cl::kPageCount; ++i) {
        bench.Change();
        for (int frames = 0; bench.Busy() && frames < 64; ++frames) bench.bank->Update(0.008f);
    }
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        if (!bench.Busy()) bench.Change();
        bench.bank->Update(0.008f);
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs/frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(BankUpdateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
