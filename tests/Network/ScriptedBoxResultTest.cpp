// The loopback quest script's box result, read back with the client's own
// decoders: the chest's item id, the goods, the title pair, the reward items
// with their extras and the bonus item in the seventh value; an item use the
// client sends is kept as a line and answered with it.
#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedQuests.h"

namespace scripted_box_result_test {

namespace {

TEST(ScriptedBoxResult, TheBoxResultReadsBackWholeWithTheClientsRecords) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedQuests quests(server);
    qmloop::Bytes frame = quests.BoxResultFrame();
    ASSERT_TRUE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    XPacket view{std::span<const std::uint8_t>(frame)};
    EXPECT_EQ(view.GetMainCmd(), 8);
    EXPECT_EQ(view.GetSubCmd(), 17);
    STValueBody<std::uint32_t> item;
    STItemUseResult result;
    STValueBody<std::uint64_t> stamp;
    ASSERT_TRUE(Wire::ReadRecord(view, item));
    ASSERT_TRUE(Wire::ReadRecord(view, result));
    ASSERT_TRUE(Wire::ReadRecord(view, stamp));
    EXPECT_EQ(item.value, 5101u) << "the sample's chest";
    STItemUseResult expected;
    expected.values[0] = 1500;
    expected.values[1] = 250;
    expected.values[4] = 5;
    expected.values[5] = 7;
    expected.values[6] = 9002;
    expected.rewards = {{9001, 2, 0}, {9001, 3, 0}, {9001, 1, 3}};
    EXPECT_EQ(result, expected);
    EXPECT_EQ(stamp.value, 0u);
}

TEST(ScriptedBoxResult, AnItemUseIsKeptAsALineAndAnsweredWithTheBoxResult) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedQuests quests(server);
    ASSERT_TRUE(server.Start());
    qmloop::ReceivedFrame use;
    use.body = {8, 17, 2, 7, 0, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0, 0, 1};
    use.header.wTotalLength = static_cast<std::uint16_t>(use.body.size() + sizeof(XPacketHeader));
    EXPECT_TRUE(quests.OnRequest(use));
    ASSERT_FALSE(quests.GetJournal().empty());
    EXPECT_EQ(quests.GetJournal().back(), "(8, 17) item use 2 7 " + std::to_string(0x0A0B0C0D0E0FLL) + " 1");
    qmloop::ReceivedFrame cut = use;
    cut.body.resize(5);
    cut.header.wTotalLength = static_cast<std::uint16_t>(cut.body.size() + sizeof(XPacketHeader));
    EXPECT_TRUE(quests.OnRequest(cut));
    EXPECT_EQ(quests.GetJournal().back(), "(8, 17) item use ?") << "a short request is kept, not answered";
    server.Stop();
}

}  // namespace

}  // namespace scripted_box_result_test
