// The open inventory window's per-frame work on a full bag of 384 slots
// (eight pages of 48), with the in-game panel built and its movies unbound
// (the movie's own cost is not the client's):
//
// UpdateFrame: one frame of InventoryDialog_cl::Update while the window
// redraws after page changes and walks its compare refresh: the three
// redraw phases and ten compare states a frame, a new page change as soon
// as the last one is done.
// FindBySerial: InventoryDialog_cl::FindSlotByServerID over three full bags
// for the last serial of the last bag.
// FullRedraw: a whole redraw with every bag full (the 384 slots a bag holds
// at most, in all three bags): a page change and every frame until its
// three redraw phases and the compare walk are done, in one iteration.
// Budget: 1 ms, an eighth of the frame, for all of it.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one iteration takes;
// "allocs/frame" the heap allocations of one frame after the first cycle.
//
// budget: UpdateFrame cpu_us < 41.6 us (0.5 % of the frame)
// budget: UpdateFrame allocs/frame < 0.01
// budget: FindBySerial cpu_us < 41.6 us (0.5 % of the frame)
// budget: FindBySerial allocs/frame < 0.01
// budget: FullRedraw cpu_us < 1000 us (an eighth of the frame)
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
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kBagSlots = 384;
constexpr int kBags[3] = {2, 4, 13};
constexpr std::uint32_t kBenchItem = 5001, kBenchClassify = 3;

struct InventoryBench {
    InventoryBench() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("qm_bench_inventory_" + std::to_string(::getpid()));
        TB_ITEM_CLASSIFY classify{};
        classify.key = kBenchClassify;
        classify.equipSlot = 1;  // a weapon: the compare state is computed
        (void)QmLoadTableRows<TB_ITEM_CLASSIFY>(root, {classify});
        TB_ITEM item{};
        item.key = kBenchItem;
        item.classifyId = kBenchClassify;
        (void)QmLoadTableRows<TB_ITEM>(root, {item});
        std::filesystem::remove_all(root);
        world = std::make_unique<qmbench::MoverGrid>(0);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        if (InGamePanel_cl* panel = GetInGamePanel())
            inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        if (!inventory) return;
        inventory->ResetSlots();
        std::int64_t serial = 1;
        for (int bag : kBags) {
            inventory->SetBagSlotInfo(bag, kBagSlots / 12, kBagSlots);
            for (int position = 0; position < kBagSlots; ++position) {
                STItemInfo record;
                record.itemId = static_cast<std::int32_t>(kBenchItem);
                record.serial = serial++;
                record.count = 1;
                inventory->SetSlotItem(bag, position, record);
            }
        }
        lastSerial = serial - 1;
        inventory->Open(nullptr);
    }
    ~InventoryBench() {
        UIManager::GetInstance().Shutdown();
        world.reset();
    }
    InventoryBench(const InventoryBench&) = delete;
    InventoryBench& operator=(const InventoryBench&) = delete;

    // One page change and the frames until the redraw and the walk end.
    int Cycle(int page) {
        inventory->ShowTab(0, 0, -1, page);
        int frames = 0;
        while ((inventory->IsShowActive() || inventory->IsRefreshPending()) && frames < 64) {
            inventory->Update(0.008f);
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<qmbench::MoverGrid> world;
    InventoryDialog_cl* inventory = nullptr;
    std::int64_t lastSerial = 0;
};

void UpdateFrame(benchmark::State& state) {
    InventoryBench bench;
    if (!bench.inventory) {
        state.SkipWithError("the in-game panel has no inventory window");
        return;
    }
    bench.Cycle(0);
    int page = 0;
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        // A new page change as soon as the last one is drawn and walked.
        if (!bench.inventory->IsShowActive() && !bench.inventory->IsRefreshPending()) {
            page = (page + 1) % InventoryDialog_cl::kPageCount;
            bench.inventory->ShowTab(0, 0, -1, page);
        }
        bench.inventory->Update(0.008f);
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs/frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(UpdateFrame)->Unit(benchmark::kMicrosecond);

void FullRedraw(benchmark::State& state) {
    InventoryBench bench;
    if (!bench.inventory) {
        state.SkipWithError("the in-game panel has no inventory window");
        return;
    }
    bench.Cycle(0);
    int page = 0, frames = 0, cycles = 0;
    for (auto _ : state) {
        page = (page + 1) % InventoryDialog_cl::kPageCount;
        frames += bench.Cycle(page);
        ++cycles;
    }
    if (bench.inventory->IsShowActive() || bench.inventory->IsRefreshPending())
        state.SkipWithError("a redraw did not end");
    state.counters["frames"] = cycles ? double(frames) / double(cycles) : 0.0;
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

void FindBySerial(benchmark::State& state) {
    InventoryBench bench;
    if (!bench.inventory) {
        state.SkipWithError("the in-game panel has no inventory window");
        return;
    }
    (void)bench.inventory->FindSlotByServerID(bench.lastSerial);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) benchmark::DoNotOptimize(bench.inventory->FindSlotByServerID(bench.lastSerial));
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs/frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(FindBySerial)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
