// The open market window's per-frame countdown over 50 search rows and 30
// own rows when no minute changes (the movie is told only on a change), and
// the allocations of one such frame.
//
// BM_MarketSearchPage: a search answer's page drawn, as the answer's handler
// does it: the manager's results replaced by the page's 50 listings (the
// Part names no page size and the answer's count is a 16-bit number; 50 is
// the page the countdown above runs over), each with a seller, sockets and
// an item of the item table (300 rows with their scripts), then the page
// count and the whole search page drawn again on the movie stand-in with its
// journal off ("ClearExchangeSearchContents", one row call and one timer a
// listing). Budget: 1 ms, an eighth of the 8.33 ms frame.
//
// budget: BM_MarketRemainTimers cpu_us < 25 us (0.3 % of the 8.33 ms frame)
// budget: BM_MarketRemainTimers allocs <= 0
// budget: BM_MarketSearchPage cpu_us < 1000 us (an eighth of the frame)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/Records/ExchangeRecords.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

constexpr int kSearchRows = 50, kOwnRows = 30;
constexpr std::int64_t kMarketBenchNow = 1'700'000'000;

void BM_MarketRemainTimers(benchmark::State& state) {
    CDebugLog::SetEcho(false);
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    market.ClearSearchResults();
    market.ClearRegistrations();
    ExchangeDialog_cl window;
    for (int i = 0; i < kSearchRows; ++i) {
        STExchangeItem listing;
        listing.saleId = static_cast<std::uint32_t>(1000 + i);
        listing.endTime = static_cast<std::uint64_t>(kMarketBenchNow + 3600 * (i + 1));
        listing.item.itemId = 1;
        market.AddSearchResult(&listing);
        (void)window.GetRemainTimer(ExchangeDialog_cl::kSearchTimers, static_cast<std::int32_t>(listing.saleId), false,
                                    ExchangeDialog_cl::RemainMinutes(static_cast<std::int64_t>(listing.endTime),
                                                                     kMarketBenchNow),
                                    -1);
    }
    for (int i = 0; i < kOwnRows; ++i) {
        STExchangeMyItem own;
        own.saleId = static_cast<std::uint32_t>(2000 + i);
        own.item.serial = 2000 + i;
        own.item.count = 1;
        own.openTime = static_cast<std::uint64_t>(kMarketBenchNow - 60);
        own.expireTime = static_cast<std::uint64_t>(kMarketBenchNow + 7200 * (i + 1));
        market.UpdateRegistration(&own);
        (void)window.GetRemainTimer(ExchangeDialog_cl::kOwnTimers, static_cast<std::int32_t>(own.saleId), false,
                                    static_cast<std::int32_t>((static_cast<std::int64_t>(own.expireTime) - kMarketBenchNow) / 60),
                                    1);
    }
    window.UpdateRemainTimers(kMarketBenchNow);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        window.UpdateRemainTimers(kMarketBenchNow);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    market.ClearSearchResults();
    market.ClearRegistrations();
}
BENCHMARK(BM_MarketRemainTimers)->Unit(benchmark::kMicrosecond);

constexpr int kPageRows = 50, kMarketItems = 300;

struct SearchPageFixture {
    SearchPageFixture() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t id = 1; id <= kMarketItems; ++id) {
            TB_ITEM item{};
            item.key = id;
            item.scriptId = id;
            item.grade = static_cast<std::uint8_t>(id % 7);
            item.requiredLevel = static_cast<std::uint8_t>(id % 60);
            items.push_back(item);
            TB_ITEM_SCRIPT script{};
            script.key = id;
            script.iconName = L"icon" + std::to_wstring(id);
            script.markedText = L"A market item " + std::to_wstring(id);
            scripts.push_back(script);
        }
        tables = std::filesystem::temp_directory_path() / ("qm_bench_market_" + std::to_string(::getpid()));
        if (!QmLoadTableRows(tables, items) || !QmLoadTableRows(tables, scripts)) return;
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        UiMovie::FireExternalInterface(shown.movie, "onLoadExchange", {UiMovie::AddClip(shown.root, "ExchangeClip")});
        UiMovie::FireExternalInterface(shown.movie, "onLoadExchangeSearch",
                                       {UiMovie::AddClip(shown.root, "ExchangeSearchClip")});
        UiMovie::FireExternalInterface(shown.movie, "onLoadExchangeEntry",
                                       {UiMovie::AddClip(shown.root, "ExchangeEntryClip")});
        window = shown.panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex);
        UiMovie::SetJournalCapacity(0);
        for (int i = 0; i < kPageRows; ++i) {
            STExchangeItem listing;
            listing.saleId = static_cast<std::uint32_t>(5000 + i);
            listing.unitPrice = 1000 + static_cast<std::uint64_t>(i) * 17;
            listing.endTime = static_cast<std::uint64_t>(kMarketBenchNow + 3600 * (i + 1));
            listing.item.itemId = 1 + (i * 7) % kMarketItems;
            listing.item.serial = 80000 + i;
            listing.item.count = static_cast<std::uint16_t>(1 + i % 20);
            listing.item.upgrade = static_cast<std::uint8_t>(i % 10);
            listing.sockets.resize(2);
            listing.sellerName = L"Seller" + std::to_wstring(i);
            page.push_back(listing);
        }
        if (window) window->SetMode(ExchangeDialog_cl::kSearchMode);
    }
    ~SearchPageFixture() {
        CItemExchangeManager::GetInstance().ClearSearchResults();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(tables, ignored);
    }
    SearchPageFixture(const SearchPageFixture&) = delete;
    SearchPageFixture& operator=(const SearchPageFixture&) = delete;

    qmbench::MovieRoot movieRoot;
    std::filesystem::path tables;
    ExchangeDialog_cl* window = nullptr;
    std::vector<STExchangeItem> page;
};

void BM_MarketSearchPage(benchmark::State& state) {
    SearchPageFixture fixture;
    if (!fixture.window) {
        state.SkipWithError("the market window is missing");
        return;
    }
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    for (auto _ : state) {
        market.ClearSearchResults();
        for (const STExchangeItem& listing : fixture.page) market.AddSearchResult(&listing);
        fixture.window->SetSearchPages(1, 20);
        fixture.window->RefreshSearchResult();
        fixture.window->OnSearchListReplaced();
    }
    if (market.GetSearchResults().size() != static_cast<std::size_t>(kPageRows) ||
        !fixture.window->FindRemainTimer(ExchangeDialog_cl::kSearchTimers, 5000 + kPageRows - 1))
        state.SkipWithError("the page's rows were not drawn");
    state.counters["rows"] = static_cast<double>(market.GetSearchResults().size());
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(BM_MarketSearchPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
