// The other player's information window: one fill and one frame.
//
// AnotherInfoFill: one answer filling the open window (SetFromRecord, then
// SetCharacterInfo) with a full character: 48 items (20 pieces of
// equipment, 14 costumes, 14 appearance costumes) of 15 brooches each, two
// 100-entry stat lists and 30 option ids collected from the equipment; the
// slots, sockets, brooch sets, both status pages and the dressed preview
// model. The movie calls go to the UI stand-in with its journal off.
// Budget: under 15 % of the 8.33 ms frame of 120 Hz.
// AnotherInfoFrame: the window's per-frame update with the preview open
// and the model standing (no drag); "allocs" the heap allocations of one
// frame (none).
//
// budget: AnotherInfoFill cpu_us < 1250 us (15 % of the frame)
// budget: AnotherInfoFrame allocs <= 0
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "AnotherInfoFixture.h"
#include "BenchWorld.h"

namespace {

namespace fixture = anotherinfofixture;

constexpr float kFrame = 1.0f / 120.0f;

struct InfoWindow {
    InfoWindow() {
        fixture::PrepareEngine();
        tablesLoaded = fixture::LoadFixtureTables();
        world = std::make_unique<qmbench::MoverGrid>(1);  // the local player the preview needs
        window = fixture::StartWindow();
        UiMovie::SetJournalCapacity(0);
        if (window) window->Open(nullptr);
    }
    ~InfoWindow() {
        if (window) {
            window->ClosePreview();
            if (window->IsOpen()) window->Close();
            window->Reset();
        }
        fixture::StopWindow();
        world.reset();
    }
    InfoWindow(const InfoWindow&) = delete;
    InfoWindow& operator=(const InfoWindow&) = delete;

    void Fill(const STOtherCharacterInfo& record) {
        window->SetFromRecord(record);
        window->SetCharacterInfo(record);
    }
    bool Usable(benchmark::State& state) const {
        if (tablesLoaded && window && window->IsOpen()) return true;
        state.SkipWithError("the tables, the window or its movie are missing");
        return false;
    }

    bool tablesLoaded = false;
    qmbench::MovieRoot movieRoot;
    std::unique_ptr<qmbench::MoverGrid> world;
    AnotherInfoDialog_cl* window = nullptr;
};

void AnotherInfoFill(benchmark::State& state) {
    InfoWindow info;
    if (!info.Usable(state)) return;
    const STOtherCharacterInfo record = fixture::FullCharacter();
    info.Fill(record);  // the preview model is made once
    if (info.window->GetPreviewPlayer() == nullptr || info.window->GetBroochMapSize() != 48) {
        state.SkipWithError("the fill did not dress the preview or keep the 48 brooch records");
        return;
    }
    for (auto _ : state) info.Fill(record);
    qmbench::SetFrameBudgetCounter(state);
    AnotherInfoDialog_cl::OptionEffects options;
    info.window->CollectOptionEffects(options);
    state.counters["options"] = static_cast<double>(options.size());
    state.counters["preview_items"] = static_cast<double>(info.window->GetPreviewSet().size());
}
BENCHMARK(AnotherInfoFill)->Unit(benchmark::kMicrosecond);

void AnotherInfoFrame(benchmark::State& state) {
    InfoWindow info;
    if (!info.Usable(state)) return;
    info.Fill(fixture::FullCharacter());
    if (info.window->GetPreviewComponent() == nullptr) {
        state.SkipWithError("the preview is not open");
        return;
    }
    for (int i = 0; i < 4; ++i) info.window->Update(kFrame);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) info.window->Update(kFrame);
    const std::size_t allocations = AllocationCounter::Count() - before;
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(AnotherInfoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
