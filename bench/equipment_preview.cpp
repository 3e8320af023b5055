// The equipment window's per-frame update with the 3-D preview open (the
// preview character standing, no turn) and a catalogue of 200 owned looks
// of the character's class, none of them time-limited: the expiry check,
// the preview's own update and the entry placed at the character.
// "allocs" the heap allocations of one frame (none).
//
// budget: EquipmentPreviewFrame cpu_us < 16.7 us (0.2 % of the frame)
// budget: EquipmentPreviewFrame allocs <= 0
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "AnotherInfoFixture.h"
#include "BenchWorld.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"

namespace {

namespace fixture = anotherinfofixture;

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kOwnedLooks = 200;
constexpr int kClass = 2;

bool LoadLooks() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_equipment_looks_" + std::to_string(::getpid()));
    std::vector<TB_APPEARANCE> rows;
    for (int i = 0; i < kOwnedLooks; ++i) {
        TB_APPEARANCE row{};
        row.key = static_cast<std::uint32_t>(1000 + i);
        row.classNumber = kClass;
        row.kindByte = static_cast<std::uint8_t>(i % 5 + 1);  // kinds 0-4
        row.icon = L"Icon/Look/" + std::to_wstring(i);
        rows.push_back(row);
    }
    // The player's class row: without it the server's list is not read.
    TB_CHARACTER_INFO classRow{};
    classRow.key = kClass * 1000;
    const bool loaded = QmLoadTableRows(dir, rows) && QmLoadTableRows(dir, std::vector<TB_CHARACTER_INFO>{classRow});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return loaded;
}

void EquipmentPreviewFrame(benchmark::State& state) {
    fixture::PrepareEngine();
    const bool tables = LoadLooks();
    auto world = std::make_unique<qmbench::MoverGrid>(1);
    world->me->SetClass(kClass);
    qmbench::MovieRoot movieRoot;
    EquipmentDialog_cl* window = nullptr;
    if (fixture::StartWindow())
        if (InGamePanel_cl* panel = GetInGamePanel()) {
            window = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
            VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
            if (window && movie)
                UiMovie::FireExternalInterface(movie, "onLoadEquip", {UiMovie::AddClip(UiMovie::Root(movie), "EquipClip")});
        }
    UiMovie::SetJournalCapacity(0);
    if (window) {
        std::vector<CashShopAppearance> owned;
        for (int i = 0; i < kOwnedLooks; ++i) owned.push_back({static_cast<std::uint16_t>(1000 + i), 0});
        window->OnAppearanceLoad(owned);
        window->Open(nullptr);
    }
    if (!tables || !window || !window->GetPreviewComponent() || !window->GetPreviewMover() ||
        window->GetCatalog().GetAppearanceCount() != kOwnedLooks) {
        state.SkipWithError("the looks, the window or its preview are missing");
    } else {
        for (int i = 0; i < 4; ++i) window->Update(kFrame);
        const std::size_t before = AllocationCounter::Count();
        for (auto _ : state) window->Update(kFrame);
        const std::size_t allocations = AllocationCounter::Count() - before;
        qmbench::SetFrameBudgetCounter(state);
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    if (window && window->IsOpen()) window->Close();
    fixture::StopWindow();
    world.reset();
}
BENCHMARK(EquipmentPreviewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
