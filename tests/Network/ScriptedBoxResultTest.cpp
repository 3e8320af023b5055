// The loopback quest script's box result, read back with the client's own
// decoders: the chest's item id, the goods, the title pair, the reward items
// with their extras and the bonus item in the seventh value; an item use the
// client sends is kept as a line and answered with it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/QuestRecords.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedQuests.h"

namespace scripted_box_result_test {

namespace {

TEST(ScriptedBoxResult, TheBoxResultReadsBackWholeWithTheClientsRecords) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedQuests quests(server);
    qmloop::Bytes frame = quests.BoxResultFrame();
    // Unscrambling comes before the view is made, because the view reads these same bytes.
    ASSERT_TRUE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    XPacket view{std::span<const std::uint8_t>(frame)};
    EXPECT_EQ(view.GetMainCmd(), 8);
    EXPECT_EQ(view.GetSubCmd(), 17);
    // The body is three records back to back: a 32-bit item id, the result and a 64-bit stamp.
    // They have to be read in this order, as each read starts where the one before it ended.
    STValueBody<std::uint32_t> item;
    STItemUseResult result;
    STValueBody<std::uint64_t> stamp;
    ASSERT_TRUE(Wire::ReadRecord(view, item));
    ASSERT_TRUE(Wire::ReadRecord(view, result));
    ASSERT_TRUE(Wire::ReadRecord(view, stamp));
    EXPECT_EQ(item.value, 5101u) << "the sample's chest";
    // The whole record is compared, so the values not set here, indexes 2 and 3 among them, must
    // come back at their defaults as well.
    STItemUseResult expected;
    expected.values[0] = 1500;
    expected.values[1] = 250;
    expected.values[4] = 5;
    expected.values[5] = 7;
    expected.values[6] = 9002;
    // The three rewards share one item id and still have to arrive as separate rows in this order;
    // merging them would fail the comparison.
    expected.rewards = {{9001, 2, 0}, {9001, 3, 0}, {9001, 1, 3}};
    EXPECT_EQ(result, expected);
    EXPECT_EQ(stamp.value, 0u);
}

TEST(ScriptedBoxResult, AnItemUseIsKeptAsALineAndAnsweredWithTheBoxResult) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedQuests quests(server);
    ASSERT_TRUE(server.Start());
    qmloop::ReceivedFrame use;
    // After the command come the bag 2, the slot 7 as two bytes with the low one first, the serial
    // as eight bytes, again low first, and the flag 1. The serial bytes 0F 0E 0D 0C 0B 0A 00 00
    // therefore read as 0x0A0B0C0D0E0F, and as they differ, a wrong byte order would show in the
    // journal line.
    use.body = {8, 17, 2, 7, 0, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0, 0, 1};
    use.header.wTotalLength = static_cast<std::uint16_t>(use.body.size() + sizeof(XPacketHeader));
    EXPECT_TRUE(quests.OnRequest(use));
    ASSERT_FALSE(quests.GetJournal().empty());
    EXPECT_EQ(quests.GetJournal().back(), "(8, 17) item use 2 7 " + std::to_string(0x0A0B0C0D0E0FLL) + " 1");
    qmloop::ReceivedFrame cut = use;
    // Five bytes keep the command, bag and slot and end before the serial. The length is set again
    // below so that header and body still agree.
    cut.body.resize(5);
    cut.header.wTotalLength = static_cast<std::uint16_t>(cut.body.size() + sizeof(XPacketHeader));
    // The script still claims the short request by returning true; what tells it apart is the
    // question mark in its line.
    EXPECT_TRUE(quests.OnRequest(cut));
    EXPECT_EQ(quests.GetJournal().back(), "(8, 17) item use ?") << "a short request is kept, not answered";
    server.Stop();
}

// The frames of a batch, each unscrambled, in order.
std::vector<qmloop::Bytes> SplitFrames(const qmloop::Bytes& batch) {
    std::vector<qmloop::Bytes> frames;
    std::size_t at = 0;
    // Goes on only while a whole header is left, so the length field can be read without running
    // past the batch.
    while (at + XPacket::kHeaderSize <= batch.size()) {
        std::uint16_t length = 0;
        // The length sits two bytes into the header and is read before the frame is unscrambled.
        // It is copied out with memcpy since a frame can start at an odd offset.
        std::memcpy(&length, batch.data() + at + 2, 2);
        // The length counts the header, so a smaller one is malformed; a zero would also keep the
        // loop at the same offset for good. On a bad length the frames found so far are returned,
        // and the callers' size checks notice the missing ones.
        if (length < XPacket::kHeaderSize || at + length > batch.size()) break;
        qmloop::Bytes frame(batch.begin() + static_cast<std::ptrdiff_t>(at),
                            batch.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (!XPacket::UnscrambleFrame(frame.data(), frame.size())) break;
        frames.push_back(std::move(frame));
        at += length;
    }
    return frames;
}

// Builds an item use with the layout of the literal request above: 2 command bytes, 1 for the bag,
// 2 for the slot, 8 for the serial and 1 for the flag, 14 in all.
qmloop::ReceivedFrame ItemUse(std::uint8_t bag, std::uint16_t slot, std::int64_t serial, std::uint8_t flag) {
    qmloop::ReceivedFrame use;
    use.body = {8, 17, bag, static_cast<std::uint8_t>(slot & 0xFF), static_cast<std::uint8_t>(slot >> 8)};
    // Writes the serial low byte first: 81 becomes 0x51 and seven zeros. The cast to unsigned
    // keeps the shift free of sign extension.
    for (int i = 0; i < 8; ++i) use.body.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(serial) >> (8 * i)));
    use.body.push_back(flag);
    use.header.wTotalLength = static_cast<std::uint16_t>(use.body.size() + sizeof(XPacketHeader));
    return use;
}

TEST(ScriptedBoxResult, TheBagHoldsTheQuestScrollAtTwoZeroAfterItsOpenedSlots) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedQuests::Script script;
    script.bagScroll = true;
    qmloop::ScriptedQuests quests(server, script);
    // ScrollLoadFrame returns one buffer with two frames in it, the opened slots and then the
    // items, so it has to be split before reading.
    const std::vector<qmloop::Bytes> frames = SplitFrames(quests.ScrollLoadFrame());
    ASSERT_EQ(frames.size(), 2u);
    XPacket open{std::span<const std::uint8_t>(frames[0])};
    EXPECT_EQ(open.GetMainCmd(), 8);
    EXPECT_EQ(open.GetSubCmd(), 14);
    STOpenSlotInfo slots;
    ASSERT_TRUE(Wire::ReadRecord(open, slots));
    ASSERT_EQ(slots.entries.size(), 1u);
    EXPECT_EQ(slots.entries[0], (STOpenSlotEntry{2, 48, 0})) << "one page of the common bag";
    XPacket load{std::span<const std::uint8_t>(frames[1])};
    EXPECT_EQ(load.GetMainCmd(), 8);
    EXPECT_EQ(load.GetSubCmd(), 1);
    STItemInfoList bag;
    ASSERT_TRUE(Wire::ReadRecord(load, bag));
    ASSERT_EQ(bag.items.size(), 1u);
    EXPECT_EQ(bag.items[0].pos.invenType, 2);
    EXPECT_EQ(bag.items[0].pos.slotPos, 0);
    EXPECT_EQ(bag.items[0].item.itemId, 725101) << "the sample's quest scroll";
    // The place (2, 0) and the serial 81 are what the script later compares an item use with to
    // recognise the scroll.
    EXPECT_EQ(bag.items[0].item.serial, 81);
    EXPECT_EQ(bag.items[0].item.count, 1);
}

TEST(ScriptedBoxResult, TheScrollsUseIsAnsweredWithTheScrollUsedUpAndItsEpisodeAccepted) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedQuests::Script script;
    script.bagScroll = true;
    qmloop::ScriptedQuests quests(server, script);
    std::vector<qmloop::Bytes> frames;
    // The answer buffers are split and joined into one list, so the checks below hold however the
    // frames are spread over the buffers.
    for (const qmloop::Bytes& frame : quests.ScrollUseAnswerFrames())
        for (qmloop::Bytes& one : SplitFrames(frame)) frames.push_back(std::move(one));
    ASSERT_EQ(frames.size(), 2u);
    XPacket reduce{std::span<const std::uint8_t>(frames[0])};
    EXPECT_EQ(reduce.GetMainCmd(), 8);
    EXPECT_EQ(reduce.GetSubCmd(), 18);
    STItemReduce used;
    ASSERT_TRUE(Wire::ReadRecord(reduce, used));
    EXPECT_EQ(used, (STItemReduce{0, STItemPos{2, 0}, 0})) << "the scroll's place emptied";
    XPacket accept{std::span<const std::uint8_t>(frames[1])};
    EXPECT_EQ(accept.GetMainCmd(), 21);
    EXPECT_EQ(accept.GetSubCmd(), 3);
    STQuestAccept given;
    ASSERT_TRUE(Wire::ReadRecord(accept, given));
    EXPECT_EQ(given.questId, 8u) << "the scroll's episode";
    EXPECT_EQ(given.flag, 1);
}

TEST(ScriptedBoxResult, OnlyAUseOfTheScrollsPlaceAndSerialIsTheScrollsUse) {
    const std::string scrollAnswer = " -> the scroll used up (8, 18), (21, 3) accept 8";
    // The first row is the scroll's own use. The next three change one of serial, slot and bag,
    // and the last takes the scroll out of the bag, so every condition is tested by itself.
    struct Case {
        const char* name;
        bool bagScroll;
        std::uint8_t bag;
        std::uint16_t slot;
        std::int64_t serial;
        bool isScroll;
    } cases[] = {
        {"the scroll", true, 2, 0, 81, true},
        {"another serial", true, 2, 0, 82, false},
        {"another slot", true, 2, 1, 81, false},
        {"another bag", true, 4, 0, 81, false},
        {"no scroll in the bag", false, 2, 0, 81, false},
    };
    for (const Case& c : cases) {
        qmloop::LoopbackServer server;
        qmloop::ScriptedQuests::Script script;
        script.bagScroll = c.bagScroll;
        qmloop::ScriptedQuests quests(server, script);
        // A use that is not the scroll's is still claimed by the script; the difference lies in
        // the journal line alone.
        EXPECT_TRUE(quests.OnRequest(ItemUse(c.bag, c.slot, c.serial, 1))) << c.name;
        ASSERT_FALSE(quests.GetJournal().empty()) << c.name;
        // std::to_string promotes the one-byte bag to int, so 2 is printed as the digit and not as
        // a character code.
        const std::string line = "(8, 17) item use " + std::to_string(c.bag) + " " + std::to_string(c.slot) + " " +
                                 std::to_string(c.serial) + " 1";
        EXPECT_EQ(quests.GetJournal().back(), c.isScroll ? line + scrollAnswer : line) << c.name;
    }
}

}  // namespace

}  // namespace scripted_box_result_test
