// The NPC shop window over a tb_Shop of 20,000 rows of which one shop holds
// 300 in 8 tabs of 5 sub-tabs, with the in-game panel built and its movies
// unbound (the movie's own cost is not the client's), and the trade
// window's frame update:
//
// BuildAndList: ShopDialog_cl::BuildTabs with its first RefreshList.
// TabSwitch: the RefreshList of a tab change.
// TradeUpdate: one frame of PersonalTradeDialog_cl::Update while trading
// with a partner in view (a distance check every second frame).
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one iteration takes;
// "allocs/frame" the heap allocations of one frame.
//
// budget: BuildAndList cpu_us < 2083 us (25 % of the frame)
// budget: TabSwitch cpu_us < 416 us (5 % of the frame)
// budget: TradeUpdate allocs/frame < 0.01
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
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SHOP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The integer quotient kRows / kShopRows is the row stride of the measured shop: 20000 / 300 = 66,
// so every 66th row belongs to it. Changing either constant shifts the stride and with it the
// item, limit and currency values those rows get.
constexpr int kRows = 20000, kShopRows = 300;
// The same id goes into the entity, the registry and SetTradeTarget; the three must agree for the
// trade to find its partner.
constexpr std::uint32_t kPartner = 77;

// Builds tables, world and UI in that order and takes them down in its destructor. Each benchmark
// function makes its own, before its timed loop, so none of this counts as measured time. The
// library may call a function several times with growing iteration counts, and each call starts
// from a fresh fixture.
struct ShopBench {
    ShopBench() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        // The process id keeps two runs at the same time from sharing, and deleting, one
        // directory.
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("qm_bench_shop_" + std::to_string(::getpid()));
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        // Ids 1 to 50 cover what the shop rows ask for, since their itemId is 1 + i % 50. Each
        // item points to the script of its own id and to classify row 1.
        for (std::uint32_t id = 1; id <= 50; ++id) {
            TB_ITEM item{};
            item.key = id;
            item.classifyId = 1;
            item.itemLevel = 99;
            item.scriptId = id;
            item.buyPrice = 10;
            items.push_back(item);
            TB_ITEM_SCRIPT script{};
            script.key = id;
            script.iconName = L"icon";
            script.markedText = L"A shop item";
            scripts.push_back(script);
        }
        (void)QmLoadTableRows(root, items);
        (void)QmLoadTableRows(root, scripts);
        TB_ITEM_CLASSIFY classify{};
        classify.key = 1;
        classify.itemKind = 22;
        (void)QmLoadTableRows(root, std::vector<TB_ITEM_CLASSIFY>{classify});
        TB_UI_STRING text{};
        text.key = 312;
        text.text = L"Buy";
        (void)QmLoadTableRows(root, std::vector<TB_UI_STRING>{text});
        std::vector<TB_SHOP> rows;
        for (int i = 0; i < kRows; ++i) {
            TB_SHOP row{};
            row.key = static_cast<std::uint32_t>(i + 1);
            const bool ours = i % (kRows / kShopRows) == 0;
            // Rows 0, 66, 132 up to 19998 get shopId 0; the others get 1 to 40, so they never mix
            // with it.
            row.shopId = ours ? 0 : 1 + static_cast<std::uint32_t>(i % 40);
            // Running number within the shop. It fills the 8 tabs in turn and moves to the next
            // sub-tab after each 8 rows: row 660 has n = 10, so tab 102 and sub-tab 1001.
            const int n = i / (kRows / kShopRows);
            row.tabId = static_cast<std::uint16_t>(100 + (ours ? n % 8 : i % 8));
            row.subTabId = static_cast<std::uint16_t>(1000 + (ours ? n / 8 % 5 : i % 5));
            row.shown = 1;
            row.itemId = 1 + static_cast<std::uint32_t>(i % 50);
            // 66 is divisible by 2 and 3, so every row of the measured shop has limitKind 1 and
            // currency 1; the other values occur only in the other shops.
            row.limitKind = i % 3 == 0 ? 1 : 0;
            row.limitCount = 3;
            row.currency = static_cast<std::uint8_t>(1 + i % 2);
            row.bundleCount = 1;
            row.unitPrice = 10;
            rows.push_back(row);
        }
        (void)QmLoadTableRows(root, rows);
        std::filesystem::remove_all(root);
        world = std::make_unique<qmbench::MoverGrid>(0);
        partner = static_cast<CPlayer*>(VisGame_cl::CreateEntity("CPlayer", hkvVec3(1100, 1000, 0)));
        partner->SetID(kPartner);
        world->registry->AppendEntity(kPartner, partner);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        // Without a panel both window pointers stay null, and the benchmarks check theirs and skip
        // with an error.
        if (InGamePanel_cl* panel = GetInGamePanel()) {
            shop = panel->GetDialogAs<ShopDialog_cl>(ShopDialog_cl::kWindowIndex);
            trade = panel->GetDialogAs<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex);
        }
        if (shop) shop->Open(nullptr);
    }
    ~ShopBench() {
        // The UI goes down while the world still exists; the raw window pointers must not be used
        // after this.
        UIManager::GetInstance().Shutdown();
        world.reset();
    }
    ShopBench(const ShopBench&) = delete;
    ShopBench& operator=(const ShopBench&) = delete;

    std::unique_ptr<qmbench::MoverGrid> world;
    CPlayer* partner = nullptr;
    ShopDialog_cl* shop = nullptr;
    PersonalTradeDialog_cl* trade = nullptr;
};

void BuildAndList(benchmark::State& state) {
    ShopBench bench;
    if (!bench.shop) {
        state.SkipWithError("the in-game panel has no shop window");
        return;
    }
    for (auto _ : state) bench.shop->BuildTabs();
    state.counters["rows"] = static_cast<double>(bench.shop->GetTab(0).rows.size());
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(BuildAndList)->Unit(benchmark::kMicrosecond);

void TabSwitch(benchmark::State& state) {
    ShopBench bench;
    if (!bench.shop) {
        state.SkipWithError("the in-game panel has no shop window");
        return;
    }
    // RefreshList works on the tabs built here, once and outside the timing.
    bench.shop->BuildTabs();
    for (auto _ : state) bench.shop->RefreshList();
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(TabSwitch)->Unit(benchmark::kMicrosecond);

void TradeUpdate(benchmark::State& state) {
    ShopBench bench;
    if (!bench.trade) {
        state.SkipWithError("the in-game panel has no trade window");
        return;
    }
    bench.trade->SetTradeTarget(kPartner, 0);
    bench.trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_Trading);
    bench.trade->Open(nullptr);
    // One update ahead of the count keeps first-time work out of both the time and the
    // allocations.
    bench.trade->Update(0.6f);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) bench.trade->Update(0.6f);
    const std::size_t allocations = AllocationCounter::Count() - before;
    // The division is guarded against a run of zero iterations. One stray allocation in 1000
    // frames gives 0.001, still within the 0.01 budget.
    state.counters["allocs/frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(TradeUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
