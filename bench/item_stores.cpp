// The item stores' two large messages through the play scene's receive path
// (PlayScene::Notify), with the in-game panel's item windows built and their
// movies unbound (the movie's own cost is not the client's):
//
// InventoryLoad: an inventory load (8, 1) of 600 entries, 300 in the common
// bag and 300 in the cash bag, every one written into its slot.
// LineUp: the common bag sorted (8, 37): 400 records copied out, the bag
// emptied and 400 entries placed again by serial.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one message takes;
// "allocs/entry" the heap allocations of one message per entry once the
// first message has run (the message's own list and nothing per entry).
//
// budget: InventoryLoad cpu_us < 833 us (10 % of the frame)
// budget: InventoryLoad allocs/entry < 0.1
// budget: LineUp cpu_us < 833 us (10 % of the frame)
// budget: LineUp allocs/entry < 0.1
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/RemoteSnapshot.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kLoadEntries = 600;
constexpr int kLineUpEntries = 400;
constexpr std::uint32_t kStoresItem = 5001, kStoresClassify = 3;

STItemSlotInfo Placed(int type, int slot, std::int64_t serial) {
    STItemSlotInfo entry;
    entry.pos = {static_cast<std::uint8_t>(type), static_cast<std::uint16_t>(slot)};
    entry.item.itemId = static_cast<std::int32_t>(kStoresItem);
    entry.item.serial = serial;
    entry.item.count = 3;
    return entry;
}

struct Stores {
    Stores() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        // The entries' item and its classify row: without them every slot
        // widget refuses its entry and the messages measure the refusal.
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("qm_bench_item_stores_" + std::to_string(::getpid()));
        TB_ITEM_CLASSIFY classify{};
        classify.key = kStoresClassify;
        TB_ITEM item{};
        item.key = kStoresItem;
        item.classifyId = kStoresClassify;
        rowsLoaded = QmLoadTableRows(root.string(), std::vector<TB_ITEM_CLASSIFY>{classify}) &&
                     QmLoadTableRows(root.string(), std::vector<TB_ITEM>{item});
        std::filesystem::remove_all(root);
        world = std::make_unique<qmbench::MoverGrid>(0);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        if (InGamePanel_cl* panel = GetInGamePanel())
            inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        STItemInfoList load;
        for (int i = 0; i < kLoadEntries; ++i) load.items.push_back(Placed(i % 2 ? 13 : 2, i / 2, 1000 + i));
        XPacket written(8, 1);
        Wire::WriteRecord(written, load);
        loadMessage = BodyOf(written);
        STItemLineUp sorted;
        for (int i = 0; i < kLineUpEntries; ++i)
            sorted.entries.push_back({2, static_cast<std::uint16_t>(kLineUpEntries - 1 - i), 5000 + i, 2});
        XPacket sortedWritten(8, 37);
        Wire::WriteRecord(sortedWritten, sorted);
        lineUpMessage = BodyOf(sortedWritten);
        // The common bag the line-up sorts: 400 records of those serials.
        STItemInfoList bag;
        for (int i = 0; i < kLineUpEntries; ++i) bag.items.push_back(Placed(2, i, 5000 + i));
        XPacket bagWritten(8, 1);
        Wire::WriteRecord(bagWritten, bag);
        bagMessage = BodyOf(bagWritten);
    }
    ~Stores() {
        UIManager::GetInstance().Shutdown();
        world.reset();
    }
    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;

    // The message as the socket hands it on: main, sub and the fields.
    static std::vector<std::uint8_t> BodyOf(const XPacket& written) {
        return std::vector<std::uint8_t>(written.GetBody(), written.GetBody() + written.GetBodyLength());
    }
    void Deliver(const std::vector<std::uint8_t>& body) {
        XPacketHeader header;
        header.wTotalLength = static_cast<std::uint16_t>(body.size() + XPacket::kHeaderSize);
        XPacket view(&header, body.data(), body.size());
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&view);
        scene.Notify(snapshot, view.GetMainCmd(), STNotifyArgs{view.GetSubCmd()});
    }

    bool rowsLoaded = false;
    std::unique_ptr<qmbench::MoverGrid> world;
    InventoryDialog_cl* inventory = nullptr;
    PlayScene scene;
    std::vector<std::uint8_t> loadMessage, lineUpMessage, bagMessage;
};

void InventoryLoad(benchmark::State& state) {
    Stores stores;
    if (!stores.inventory || !stores.rowsLoaded) {
        state.SkipWithError("the in-game panel has no inventory window or the item rows did not load");
        return;
    }
    stores.Deliver(stores.loadMessage);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) stores.Deliver(stores.loadMessage);
    const std::size_t allocations = AllocationCounter::Count() - before;
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs/entry"] =
        state.iterations() ? double(allocations) / double(state.iterations()) / kLoadEntries : 0.0;
    state.counters["held"] = stores.inventory->GetSlotRecord(13, 299).serial == 1599 ? 1 : 0;
}
BENCHMARK(InventoryLoad)->Unit(benchmark::kMicrosecond);

void LineUp(benchmark::State& state) {
    Stores stores;
    if (!stores.inventory || !stores.rowsLoaded) {
        state.SkipWithError("the in-game panel has no inventory window or the item rows did not load");
        return;
    }
    stores.Deliver(stores.bagMessage);
    stores.Deliver(stores.lineUpMessage);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) stores.Deliver(stores.lineUpMessage);
    const std::size_t allocations = AllocationCounter::Count() - before;
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs/entry"] =
        state.iterations() ? double(allocations) / double(state.iterations()) / kLineUpEntries : 0.0;
    state.counters["held"] = stores.inventory->GetSlotRecord(2, 0).serial == 5399 ? 1 : 0;
}
BENCHMARK(LineUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
