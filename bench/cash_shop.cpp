// The premium-shop catalogue over 5,000 tb_CashShop rows (with their
// billing rows) and 5,000 server records in 10 main categories of 5 sub
// categories, 200 owned appearances (100 of them timed, none expired) and
// 5 banners:
//
// Build: CCashShopCatalog::Build of the 5,000 records as one last part
// ("allocs/build": the heap allocations of one build after the first).
// FilterPage: FilterProducts of one sub category with its sort, and the
// first page of 20.
// Frame: the catalogue's per-frame work (the expiry walk over the owned
// appearances and the banner's due test).
// ShopFrame: the shown window's own frame in play (the engine's per-frame
// callback while the play scene is current and activated) over the same
// catalogue, with its movie bound and nothing due on the engine clock: no
// banner change, no row resend, no expiry.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one iteration takes;
// "allocs/frame" the heap allocations of one frame.
//
// budget: Build cpu_us < 1000 us (an eighth of the frame)
// budget: FilterPage cpu_us < 833 us (10 % of the frame)
// budget: Frame cpu_us < 41.6 us (0.5 % of the frame)
// budget: Frame allocs/frame < 0.01
// budget: ShopFrame cpu_us < 41.6 us (0.5 % of the frame)
// budget: ShopFrame allocs/frame < 0.01
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMovieRoot.h"
#include "BenchWorld.h"
#include "Engine/VCallback.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CCashShopCatalog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_CASHSHOP.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace {

// 5,000 products share 500 items, so ten products sell the same item.
constexpr int kProducts = 5000, kItems = 500, kAppearances = 200, kBanners = 5;
// One fixed second serves as the current time for both the catalogue's world and the server clock,
// so expiry gives the same result on any day the bench runs.
constexpr std::int64_t kNow = 1700000000;

// Writes one table file and loads it. The row type picks the table through QmTableInfo, so callers
// pass no name. A row the writer refuses ends the call with nothing written or loaded.
template <class Row>
void LoadCashRows(const std::filesystem::path& dir, const std::vector<Row>& rows) {
    CTableWriter writer;
    for (const Row& row : rows)
        if (!writer.WriteRow(row)) return;
    std::filesystem::create_directories(dir);
    const char* name = QmTableInfo<Row>::kName;
    std::ofstream(dir / (std::string(name) + ".res"), std::ios::binary) << writer.MakeTableFile();
    (void)g_TableManager.LoadTable(dir.c_str(), name, 0);
}

// The catalogue's view of the game, with constant answers: a player who holds no item, wears no
// costume and has room for everything. The class, 3, agrees with the classNumber of the appearance
// rows below.
struct BenchWorld final : ICashShopWorld {
    bool HasPlayer() const override { return true; }
    int PlayerClass() const override { return 3; }
    int PlayerLevel() const override { return 50; }
    std::int64_t PlayerCash() const override { return 1000000; }
    std::uint16_t CreatedLook(int kind) const override { return static_cast<std::uint16_t>(10 + kind); }
    std::uint16_t CurrentLook(int) const override { return 0; }
    std::uint16_t FaceId() const override { return 50; }
    bool HasFreePlace(int, int) const override { return true; }
    bool HoldsItem(std::uint32_t, int) const override { return false; }
    std::vector<std::pair<std::uint32_t, std::int64_t>> WornCostumeItems() const override { return {}; }
    std::int64_t Now() const override { return kNow; }
    int AccountAge() const override { return 20; }
};

// Loads the tables and prepares the server records, but leaves the catalogue's products unbuilt:
// each benchmark passes records on itself, to Build or to the window's OnCashLoad.
struct CashShopBench {
    CashShopBench() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("qm_bench_cashshop_" + std::to_string(::getpid()));
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t id = 1; id <= kItems; ++id) {
            TB_ITEM item{};
            item.key = id;
            // Odd ids get classify row 2, the costume, and even ids row 1, the plain one: id 7
            // gives 1 + 1 = 2. Those are the two keys loaded below.
            item.classifyId = 1 + id % 2;
            item.scriptId = id;
            item.itemClass = static_cast<std::uint8_t>(id % 4);
            items.push_back(item);
            TB_ITEM_SCRIPT script{};
            script.key = id;
            script.iconName = L"icon";
            script.markedText = L"A premium item " + std::to_wstring(id);
            scripts.push_back(script);
        }
        LoadCashRows(root, items);
        LoadCashRows(root, scripts);
        TB_ITEM_CLASSIFY plain{}, costume{};
        plain.key = 1;
        costume.key = 2;
        costume.itemKind = 22;
        costume.linkConfirmVariant = 1;
        costume.equipSlot = 7;
        LoadCashRows(root, std::vector<TB_ITEM_CLASSIFY>{plain, costume});
        std::vector<TB_CASHSHOP> rows;
        std::vector<TB_CASHBILLING_INFO> billings;
        for (int i = 0; i < kProducts; ++i) {
            const auto key = static_cast<std::uint32_t>(i + 1);
            // Stays within the item keys 1 to 500: key 499 gives 500, and key 500 wraps round to
            // 1.
            const std::uint32_t item = 1 + key % kItems;
            TB_CASHBILLING_INFO billing{};
            billing.key = key;
            billing.optionItemIds[0] = item;
            billing.optionAmounts[0] = 1;
            billing.optionListPrices[0] = 200;
            // Prices run from 100 to 149, below the list price of 200. The server record further
            // down uses the same formula, so table and server agree; change both together.
            billing.optionPrices[0] = 100 + key % 50;
            billings.push_back(billing);
            TB_CASHSHOP row{};
            row.key = key;
            // Main categories are 10 to 19 and sub categories 100 to 104. Both come from the same
            // key and 5 divides 10, so the main category fixes the sub category: key 4992 gives 12
            // and 102, and 12 occurs with no other. A pair such as 12 and 103 matches no row.
            row.mainCategory = 10 + key % 10;
            row.subCategory = 100 + key % 5;
            row.onSale = 1;
            row.itemId = item;
            // Only 97 different values for 5,000 rows, so many products share a display order and
            // a sort by it meets ties.
            row.displayOrder = key % 97;
            row.billingId = key;
            rows.push_back(row);
            STCashShopProduct record;
            record.productId = key;
            record.onSale = 1;
            record.flags = 0x08;
            // Item, amount, list price and price, in the same order and with the same values as
            // the billing row's first option.
            record.options = {STCashShopOption{item, 1, 200, 100 + key % 50}};
            records.push_back(record);
        }
        LoadCashRows(root, billings);
        LoadCashRows(root, rows);
        std::vector<TB_APPEARANCE> looks;
        std::vector<CashShopAppearance> owned;
        for (int i = 0; i < kAppearances; ++i) {
            TB_APPEARANCE look{};
            look.key = static_cast<std::uint32_t>(1000 + i);
            look.classNumber = 3;
            look.kindByte = static_cast<std::uint8_t>(i % 5 + 1);  // kinds 0-4
            looks.push_back(look);
            // Half of them timed, none due before the bench's clock.
            owned.push_back({static_cast<std::uint16_t>(1000 + i), i % 2 ? kNow + 86400 + i : 0});
        }
        // One more look, due at the clock's second: the first frame of the
        // window drops it, which shows the frame ran.
        TB_APPEARANCE due{};
        // Key 1200, one past the owned keys 1000 to 1199. Its row is loaded for all the
        // benchmarks, but only windowOwned lists it as owned.
        due.key = 1000 + kAppearances;
        due.classNumber = 3;
        due.kindByte = 1;
        looks.push_back(due);
        LoadCashRows(root, looks);
        // The player's class row: without it the server's list is not read.
        TB_CHARACTER_INFO classRow{};
        classRow.key = 3000;
        LoadCashRows(root, std::vector<TB_CHARACTER_INFO>{classRow});
        // The tables have been loaded by now, so the files can go. A LoadCashRows call placed
        // after this line would create the directory again and leave it behind.
        std::filesystem::remove_all(root);
        catalog.SetWorld(&world);
        catalog.LoadAppearances(owned);
        windowOwned = owned;
        // The window starts with 201 appearances and the bench's own catalogue with 200. ShopFrame
        // relies on this difference of one.
        windowOwned.push_back({static_cast<std::uint16_t>(1000 + kAppearances), kNow});
        std::vector<STCashShopBanner> banners(kBanners);
        catalog.SetBanners(banners);
    }
    // Detaches the world before the members are destroyed, so the catalogue holds no pointer to it
    // while it goes down.
    ~CashShopBench() { catalog.SetWorld(nullptr); }
    // The catalogue keeps the address of this object's world. A copied catalogue would point into
    // the object it was copied from.
    CashShopBench(const CashShopBench&) = delete;
    CashShopBench& operator=(const CashShopBench&) = delete;

    BenchWorld world;
    CCashShopCatalog catalog;
    std::vector<STCashShopProduct> records;
    std::vector<CashShopAppearance> windowOwned;
};

void Build(benchmark::State& state) {
    CashShopBench bench;
    // One build before the count starts, so that first-time growth of the catalogue's storage is
    // not charged to the measured builds.
    bench.catalog.Build(bench.records, true);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) bench.catalog.Build(bench.records, true);
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["products"] = static_cast<double>(bench.catalog.GetProducts().size());
    // The counter covers the whole loop, so it is divided by the iterations; the test avoids a
    // division by zero when none ran.
    state.counters["allocs/build"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(Build)->Unit(benchmark::kMicrosecond);

void FilterPage(benchmark::State& state) {
    CashShopBench bench;
    bench.catalog.Build(bench.records, true);
    std::size_t shown = 0;
    for (auto _ : state) {
        // Main category 12 with sub category 102 picks the keys that end in 2, which is 500 of the
        // 5,000 products. The two numbers must be a pair that occurs in the rows, or the page
        // stays empty and the loop measures next to nothing.
        bench.catalog.FilterProducts(3, 12, 102, {});
        shown = bench.catalog.GetPage(0).size();
        benchmark::DoNotOptimize(shown);
    }
    // Reports the size of the last page, which shows in the results whether the filter found
    // products.
    state.counters["page"] = static_cast<double>(shown);
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(FilterPage)->Unit(benchmark::kMicrosecond);

void Frame(benchmark::State& state) {
    CashShopBench bench;
    bench.catalog.Build(bench.records, true);
    // Fixed times for the banner test, which becomes 1 >= 0 + 3600 + values[0]. The sum is still
    // computed in each iteration, as in a real frame.
    const float shownAt = 0.0f, now = 1.0f;
    std::size_t index = 0;
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        // The earliest end among the timed appearances is kNow + 86400 + 1, a day after the
        // world's clock. Nothing is dropped, so each iteration walks the same 200 entries.
        const bool expired = bench.catalog.ExpireAppearances();
        const auto& banners = bench.catalog.GetBanners();
        const bool due = !banners.empty() &&
                         now >= shownAt + 3600.0f + static_cast<float>(banners[index % banners.size()].values[0]);
        benchmark::DoNotOptimize(expired);
        benchmark::DoNotOptimize(due);
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs/frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    // Should read 200; a lower number means that entries expired and the later iterations had a
    // shorter walk.
    state.counters["owned"] = static_cast<double>(bench.catalog.GetAppearanceCount());
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

// An empty scene that stands in for the play scene under its name, so that no scene work of its
// own gets into the timing.
class ShopBenchPlayScene : public AbstractScene {
public:
    ShopBenchPlayScene() : AbstractScene("PlayScene") {}
};

// Builds the world, the panel, the scene and the shop window in turn, then times the window's
// engine callback alone. A failed step leaves shop null or hidden, and the code runs on to the
// shared teardown instead of returning.
void ShopFrame(benchmark::State& state) {
    CashShopBench bench;
    RegisterGamePluginTypes();
    auto world = std::make_unique<qmbench::MoverGrid>(1);
    world->me->SetClass(3);
    world->clock->SetTime(100.0f);
    // The server clock stands at kNow, the very second at which the extra entry of windowOwned is
    // due.
    CGameServerTimeManager::GetInstance().m_i64ServerTime = kNow;
    CGameServerTimeManager::GetInstance().m_bValid = true;
    qmbench::MovieRoot movieRoot;
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    CashShopUI_cl* shop = nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) UIManager::SetCurrentPanel(panel);
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (panel && movie) {
        const Scaleform::GFx::Value root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        shop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
        (void)panel->LoadDialogUI(CashShopUI_cl::kHudMember);
        UiMovie::FireExternalInterface(movie, "onLoadCashShop", {UiMovie::AddClip(root, "onLoadCashShop")});
    }
    // The window does its frame work only while the play scene is current and activated, so the
    // scene is changed and updated once before the shop is filled and shown.
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    scenes.AddScene("PlayScene", new ShopBenchPlayScene());
    (void)scenes.ChangeSceneEx("PlayScene", 0, 0.0f);
    scenes.Update(0.0f);
    if (shop && shop->IsLoaded()) {
        // Products, appearances and banners go in through the window's own load handlers, so its
        // catalogue is filled separately from bench.catalog, which has no products in this
        // benchmark.
        shop->OnCashLoad(bench.records, true);
        shop->OnAppearanceLoad(bench.windowOwned);
        // Five banners of an hour each: none is due while the clock stands.
        std::vector<STCashShopBanner> banners(kBanners);
        for (STCashShopBanner& banner : banners) banner.values[0] = 3600;
        shop->OnBannerLoad(banners);
        shop->SetVisible(true);
    }
    UiMovie::SetJournalCapacity(0);
    // Event data that names the scene-begin callback. Handing it straight to the window runs its
    // per-frame path without the rest of the engine's frame.
    IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
    // Uses shop without a test, so it may be called only in the branch below where shop is known
    // to be set.
    const auto frame = [&] { shop->OnEngineEvent(&data); };
    if (!shop || !shop->IsVisible()) {
        state.SkipWithError(!shop ? "the in-game panel has no premium shop"
                            : !shop->IsLoaded() ? "the premium shop's movie did not load"
                                                : "the premium shop is not shown");
    } else {
        // Unmeasured frames: they drop the appearance that is already due and let one-time work
        // settle before allocations are counted.
        for (int i = 0; i < 4; ++i) frame();
        // 201 appearances went in and one was due, so exactly 200 must be left. A count of 201
        // shows that the callback returned without doing the frame's work.
        if (shop->GetCatalog().GetAppearanceCount() != static_cast<std::size_t>(kAppearances)) {
            state.SkipWithError("the shop's frame did not run");
        } else {
            const std::size_t before = AllocationCounter::Count();
            for (auto _ : state) frame();
            const std::size_t allocations = AllocationCounter::Count() - before;
            qmbench::SetFrameBudgetCounter(state);
            state.counters["allocs/frame"] =
                state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
            state.counters["owned"] = static_cast<double>(shop->GetCatalog().GetAppearanceCount());
            state.counters["banners"] = static_cast<double>(shop->GetCatalog().GetBanners().size());
        }
    }
    // Reached by the skipped runs as well as the measured one, hence the tests on shop. The window
    // is hidden while its panel still exists; Shutdown comes after.
    if (shop && shop->IsVisible()) shop->SetVisible(false);
    scenes.DeInit();
    UIManager::GetInstance().Shutdown();
    world.reset();
    // The time manager is a singleton, so its fixed time is taken back for whatever runs next in
    // this process.
    CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
    CGameServerTimeManager::GetInstance().m_bValid = false;
}
BENCHMARK(ShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
