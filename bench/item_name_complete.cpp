// The market search box's item-name completion over 20 000 generated item
// rows (names of two to four words from a small word list, a tenth of the
// items untradeable): Build, once at start-up, and Search of a two-character
// text, as the search box asks while the player types.
//
// budget: BM_Search cpu_us < 1000 us
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CItemNameAutoCompleteManager.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace {

constexpr int kItems = 20000;

template <class Row>
bool LoadRows(const std::vector<Row>& rows) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_item_names";
    const bool loaded = QmLoadTableRows(dir, rows);
    std::filesystem::remove_all(dir);
    return loaded;
}

bool LoadItems() {
    static const wchar_t* const kWords[] = {L"Iron",  L"Sword", L"of",     L"the",   L"Bear",  L"Ring",  L"Potion",
                                            L"Great", L"Moon",  L"Shield", L"Ember", L"Helm",  L"Frost", L"Bow",
                                            L"Storm", L"Wolf",  L"Amulet", L"Cloak", L"Stone", L"Dusk"};
    std::mt19937 random(87);
    std::vector<TB_ITEM> items;
    std::vector<TB_ITEM_SCRIPT> scripts;
    for (int i = 1; i <= kItems; ++i) {
        TB_ITEM item{};
        item.key = static_cast<std::uint32_t>(i);
        item.scriptId = static_cast<std::uint32_t>(i);
        item.tradeKind = random() % 10 == 0 ? 2 : 0;
        items.push_back(item);
        TB_ITEM_SCRIPT script{};
        script.key = static_cast<std::uint32_t>(i);
        const int words = 2 + static_cast<int>(random() % 3);
        for (int w = 0; w < words; ++w) {
            if (w) script.markedText += L' ';
            script.markedText += kWords[random() % std::size(kWords)];
        }
        script.markedText += L" " + std::to_wstring(random() % 100);
        scripts.push_back(script);
    }
    return LoadRows(items) && LoadRows(scripts);
}

bool Prepared() {
    static const bool loaded = [] {
        CDebugLog::SetEcho(false);
        return LoadItems();
    }();
    return loaded;
}

void BM_Build(benchmark::State& state) {
    if (!Prepared()) {
        state.SkipWithError("tables not loaded");
        return;
    }
    CItemNameAutoCompleteManager& manager = CItemNameAutoCompleteManager::GetInstance();
    for (auto _ : state) {
        manager.Build();
        benchmark::DoNotOptimize(manager.GetKeyCount());
    }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state) {
    if (!Prepared()) {
        state.SkipWithError("tables not loaded");
        return;
    }
    CItemNameAutoCompleteManager& manager = CItemNameAutoCompleteManager::GetInstance();
    manager.Build();
    CItemNameAutoCompleteManager::Matches result;
    std::size_t matches = 0;
    for (auto _ : state) {
        // "Ir" walks the candidates under "I", the largest keys' kind.
        manager.Search(L"Ir", result);
        matches = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
