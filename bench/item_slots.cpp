// The item slot widgets of a window page.
//
// BM_ItemSlotPageShow: one redraw of a 48-slot inventory page, every slot
// handed to the icon manager's slot list as its slot-info object
// (VUserInterfaceItem::Show). Budget: under 2 % of the 8.33 ms frame of
// 120 Hz (167 us).
// BM_ItemSlotStateUnderCursor: the limit state of 240 inventory widgets
// under the Repair cursor (VUserInterfaceItem::UpdateSlotState, each one
// "SetLimitEffect"), as a cursor switch redraws them. Budget: the same 2 %;
// "allocs" the heap allocations of one pass.
//
// budget: BM_ItemSlotPageShow cpu_us < 167 us (2 % of the frame)
// budget: BM_ItemSlotStateUnderCursor cpu_us < 167 us (2 % of the frame)
// budget: BM_ItemSlotStateUnderCursor allocs <= 0
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr int kPageSlots = 48;
constexpr int kInventoryWidgets = 240;
constexpr int kRepairCursor = 3;
constexpr std::uint32_t kSword = 5001, kClassify = 3, kScript = 9;

struct SlotPage {
    SlotPage() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        UiMovie::ResetAll();
        UiMovie::SetJournalCapacity(0);
        root = std::filesystem::temp_directory_path() / ("qm_bench_item_slots_" + std::to_string(::getpid()));
        TB_ITEM_CLASSIFY classify{};
        classify.key = kClassify;
        classify.itemKind = 3;
        (void)QmLoadTableRows<TB_ITEM_CLASSIFY>(root, {classify});
        TB_ITEM_SCRIPT script{};
        script.key = kScript;
        script.iconName = L"Icon/Item/Sword";
        (void)QmLoadTableRows<TB_ITEM_SCRIPT>(root, {script});
        TB_ITEM sword{};
        sword.key = kSword;
        sword.classifyId = kClassify;
        sword.scriptId = kScript;
        sword.maxDurability = 100;
        (void)QmLoadTableRows<TB_ITEM>(root, {sword});
        world = std::make_unique<qmbench::MoverGrid>(1);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        // Without the sample's movie files the container is made here.
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        if (!movie) movie = UiMovie::CreateMovie(panel->GetMovieFileName());
        if (!movie || panel->GetMovieInstance() != movie) return;
        const Scaleform::GFx::Value icons = UiMovie::AddClip(UiMovie::Root(movie), "IconManager");
        ScaleformListener_cl::BindMovieValue(panel, "IconManager", icons);
        const Scaleform::GFx::Value lists = UiMovie::AddArray(icons, "s_aSlotList", 1);
        const Scaleform::GFx::Value page = UiMovie::AddElementArray(lists, 0, kPageSlots);
        for (unsigned i = 0; i < kPageSlots; ++i) UiMovie::AddElementClip(page, i);
        widgets.resize(kInventoryWidgets);
        for (int i = 0; i < kInventoryWidgets; ++i) {
            STItemInfo record;
            record.itemId = static_cast<std::int32_t>(kSword);
            record.serial = 1000 + i;
            record.count = 3;
            record.durability = static_cast<std::uint8_t>(i % 2 ? 100 : 50);
            ready = widgets[static_cast<std::size_t>(i)].Init(0, i % kPageSlots, i, record, 2, true);
            if (!ready) return;
        }
    }
    ~SlotPage() {
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, false);
        widgets.clear();
        UIManager::GetInstance().Shutdown();
        world.reset();
        UiMovie::ResetAll();
        g_TableManager.Release();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
    std::unique_ptr<qmbench::MoverGrid> world;
    std::vector<VUserInterfaceItem> widgets;
    bool ready = false;
};

void BM_ItemSlotPageShow(benchmark::State& state) {
    SlotPage page;
    if (!page.ready) {
        state.SkipWithError("the page could not be filled");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kPageSlots; ++i) page.widgets[static_cast<std::size_t>(i)].Show(true, 0, 0);
}
BENCHMARK(BM_ItemSlotPageShow);

void BM_ItemSlotStateUnderCursor(benchmark::State& state) {
    SlotPage page;
    if (!page.ready) {
        state.SkipWithError("the page could not be filled");
        return;
    }
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(kRepairCursor, false);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        for (VUserInterfaceItem& widget : page.widgets) widget.UpdateSlotState(0, 0, 0);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ItemSlotStateUnderCursor);

}  // namespace

BENCHMARK_MAIN();
