// The open market window's per-frame countdown over 50 search rows and 30
// own rows when no minute changes (the movie is told only on a change), and
// the allocations of one such frame.
//
// budget: BM_MarketRemainTimers cpu_us < 25 us (0.3 % of the 8.33 ms frame)
// budget: BM_MarketRemainTimers allocs <= 0
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/Records/ExchangeRecords.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"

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

}  // namespace

BENCHMARK_MAIN();
