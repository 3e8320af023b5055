// The world mode messages (main 48) as the server sends them, through the
// play scene's receive table into the world-mode manager: the day's schedule
// replaces the list, a mode info sets an entry's event window, a mode result
// closes an entry; a short body changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <span>

#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/PlayScene.h"

namespace {

struct WireEntry {
    std::int64_t start;
    std::uint32_t state;
    std::uint32_t dateId;
    std::int32_t id;
    std::int32_t value;
    std::int64_t windowStart;
    std::int64_t windowEnd;
};

// One schedule entry in wire order: int64, two uint32, int64, uint8, two
// uint32, two int64 (49 bytes).
void WriteEntry(XPacket& m, const WireEntry& e) {
    m.Write<std::int64_t>(e.start);
    m.Write<std::uint32_t>(e.state);
    m.Write<std::uint32_t>(e.dateId);
    m.Write<std::int64_t>(777);  // not used
    m.Write<std::uint8_t>(9);    // not used
    m.Write<std::int32_t>(e.id);
    m.Write<std::int32_t>(e.value);
    m.Write<std::int64_t>(e.windowStart);
    m.Write<std::int64_t>(e.windowEnd);
}

class WorldModeReceiveTest : public ::testing::Test {
protected:
    void SetUp() override { manager.Initialize(); }
    // Leaves no pending info or result behind for a later play-scene update.
    void TearDown() override {
        manager.Initialize();
        manager.DeInitialize();
    }

    // Hands the built message (or its first `cut` body bytes) to the play
    // scene's handler of its key.
    void Deliver(const XPacket& built, std::size_t cut = static_cast<std::size_t>(-1)) {
        nettest::Bytes frame = nettest::Serialized(built);
        if (cut != static_cast<std::size_t>(-1)) {
            const nettest::Bytes fields = nettest::Fields(built);
            frame = nettest::FrameWithFields(nettest::Bytes(fields.begin(), fields.begin() + cut),
                                             built.GetMainCmd(), built.GetSubCmd());
        }
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    static std::unique_ptr<XPacket> Schedule(std::initializer_list<WireEntry> entries) {
        auto m = std::make_unique<XPacket>(48, 5);
        m->Write<std::uint8_t>(static_cast<std::uint8_t>(entries.size()));
        for (const WireEntry& e : entries) WriteEntry(*m, e);
        return m;
    }

    CWorldModeManager& manager = CWorldModeManager::GetInstance();
    PlayScene scene;
};

TEST_F(WorldModeReceiveTest, TheScheduleReplacesTheListInArrivalOrder) {
    manager.AddScheduleEntry({});
    Deliver(*Schedule({{1000, 1, 40, 7, 11, 2000, 3000}, {5000, 3, 41, 8, 12, 6000, 7000}}));
    ASSERT_EQ(manager.GetScheduleCount(), 2);
    const District6ScheduleEntry* first = manager.GetScheduleEntry(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->startTime, 1000);
    EXPECT_EQ(first->state, 1);
    EXPECT_EQ(first->dateId, 40);
    EXPECT_EQ(first->id, 7);
    EXPECT_EQ(first->value, 11);
    EXPECT_EQ(first->windowStart, 2000);
    EXPECT_EQ(first->windowEnd, 3000);
    EXPECT_EQ(manager.GetScheduleEntry(1)->id, 8);

    // An empty schedule empties the list.
    Deliver(*Schedule({}));
    EXPECT_EQ(manager.GetScheduleCount(), 0);
}

TEST_F(WorldModeReceiveTest, InfoMovesTheEntryWindowAndResultClosesTheEntry) {
    Deliver(*Schedule({{1000, 1, 40, 7, 11, 2000, 3000}, {5000, 1, 41, 8, 12, 6000, 7000}}));

    XPacket info(48, 1);
    info.Write<std::uint32_t>(2);        // mode id
    info.Write<std::int64_t>(100);
    info.Write<std::int64_t>(4500);      // countdown end
    info.Write<std::uint8_t>(4);         // state
    info.WritePacketWString(L"Boss");
    info.Write<std::uint32_t>(8);        // entry id
    info.Write<std::int64_t>(4000);      // window start
    info.Write<std::int64_t>(9000);      // window end
    Deliver(info);
    const District6ScheduleEntry* entry = manager.FindScheduleEntry(8);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->windowStart, 4000);
    EXPECT_EQ(entry->windowEnd, 9000);
    EXPECT_EQ(manager.FindScheduleEntry(7)->windowStart, 2000);

    XPacket result(48, 3);
    result.Write<std::uint32_t>(2);      // mode id
    result.Write<std::int64_t>(1);
    result.WritePacketWString(L"Boss");
    result.Write<std::int64_t>(2);
    result.Write<std::uint8_t>(1);       // show
    result.Write<std::uint32_t>(7);      // entry id
    result.Write<std::uint32_t>(55);     // closing value
    Deliver(result);
    EXPECT_EQ(manager.FindScheduleEntry(7)->state, District6ScheduleEntry::kClosed);
    EXPECT_EQ(manager.FindScheduleEntry(7)->value, 55);
    EXPECT_EQ(manager.FindScheduleEntry(8)->state, 1);
}

TEST_F(WorldModeReceiveTest, AShortBodyChangesNothing) {
    Deliver(*Schedule({{1000, 1, 40, 7, 11, 2000, 3000}}));
    // A schedule cut inside its second entry, an info and a result without
    // their last field: the schedule stays as it was.
    const auto twoEntries = Schedule({{1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2}});
    Deliver(*twoEntries, 1 + 49 + 20);
    XPacket info(48, 1);
    info.Write<std::uint32_t>(2);
    info.Write<std::int64_t>(0);
    info.Write<std::int64_t>(0);
    info.Write<std::uint8_t>(0);
    info.WritePacketWString(L"x");
    info.Write<std::uint32_t>(7);
    info.Write<std::int64_t>(5);
    Deliver(info);
    XPacket result(48, 3);
    result.Write<std::uint32_t>(2);
    result.Write<std::int64_t>(0);
    result.WritePacketWString(L"x");
    result.Write<std::int64_t>(0);
    result.Write<std::uint8_t>(0);
    result.Write<std::uint32_t>(7);
    Deliver(result);
    ASSERT_EQ(manager.GetScheduleCount(), 1);
    const District6ScheduleEntry* entry = manager.FindScheduleEntry(7);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->startTime, 1000);
    EXPECT_EQ(entry->state, 1);
    EXPECT_EQ(entry->windowStart, 2000);
    EXPECT_EQ(entry->windowEnd, 3000);
}

}  // namespace
