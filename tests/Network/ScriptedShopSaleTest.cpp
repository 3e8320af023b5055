// The loopback trade script's NPC-shop answers: a purchase is held at the
// place it was put, and a sale answers with the record held at each place
// sold (the bought gems, a record the server's copy was given), the shop
// item only for a place it holds nothing at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedTrade.h"

namespace scripted_shop_sale_test {

namespace {

// A frame as it travels, unscrambled as its reader sees it.
qmloop::ReceivedFrame Unframe(qmloop::Bytes frame) {
    // Unscrambling works in place on the by-value parameter, so the caller's answer keeps its
    // bytes. It has to come before the two copies below, which read the same buffer.
    EXPECT_TRUE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    qmloop::ReceivedFrame out;
    // The frame must hold at least a whole header; the body is whatever follows it.
    std::memcpy(&out.header, frame.data(), sizeof(XPacketHeader));
    out.body.assign(frame.begin() + static_cast<std::ptrdiff_t>(sizeof(XPacketHeader)), frame.end());
    return out;
}

qmloop::ReceivedFrame Purchase(std::uint16_t count) {
    qmloop::Bytes fields;
    qmloop::Put<std::uint32_t>(fields, 0x00C10001);  // the NPC
    qmloop::Put<std::uint32_t>(fields, 1);           // the row
    qmloop::Put<std::uint16_t>(fields, count);
    qmloop::Put<std::uint8_t>(fields, 0);
    return Unframe(qmloop::MakeFrame(9, 1, fields));
}

// Each place is a one-byte bag and a two-byte slot, written in the order given, so the answer can
// be compared index by index.
qmloop::ReceivedFrame Sale(std::vector<std::pair<std::uint8_t, std::uint16_t>> places) {
    qmloop::Bytes fields;
    qmloop::Put<std::uint32_t>(fields, 0x00C10001);
    qmloop::Put<std::uint8_t>(fields, 0);
    // The number of places travels in one byte, so a list must stay at 255 or fewer; 256 would be
    // written as 0.
    qmloop::Put<std::uint8_t>(fields, static_cast<std::uint8_t>(places.size()));
    for (const auto& [bag, slot] : places) {
        qmloop::Put<std::uint8_t>(fields, bag);
        qmloop::Put<std::uint16_t>(fields, slot);
    }
    return Unframe(qmloop::MakeFrame(9, 2, fields));
}

// The checks here are EXPECTs because gtest's ASSERT macros need a void function. With no answer
// the empty list goes back, and the caller's size check stops the test.
STItemInfoList SoldList(const std::vector<qmloop::Bytes>& answers) {
    EXPECT_EQ(answers.size(), 1u);
    STItemInfoList list;
    if (answers.empty()) return list;
    const qmloop::ReceivedFrame frame = Unframe(answers[0]);
    EXPECT_EQ(frame.Main(), 9);
    EXPECT_EQ(frame.Sub(), 2);
    XPacket view = frame.View();
    EXPECT_TRUE(Wire::ReadRecord(view, list));
    return list;
}

TEST(ScriptedShopSale, ASaleAnswersWithTheRecordHeldAtEachPlace) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedTrade::Script script;
    qmloop::ScriptedTrade trade(server, script);
    STItemInfo sword;
    sword.itemId = 100200;
    sword.serial = 12;
    sword.count = 1;
    // The sword is placed before any sale; the second case sells it from bag 2, slot 1.
    trade.SetItem(2, 1, sword);

    std::string line;
    // The request names no bag or slot. The bought stack of 3 is what the first case finds at bag
    // 2, slot 8.
    const std::vector<qmloop::Bytes> bought = trade.AnswerFrames(Purchase(3), line);
    ASSERT_EQ(bought.size(), 2u) << "the items and the money left";

    // The vectors run in parallel: items[i] and counts[i] are expected for places[i].
    struct Case {
        std::vector<std::pair<std::uint8_t, std::uint16_t>> places;
        std::vector<std::int32_t> items;
        std::vector<std::uint16_t> counts;
        const char* line;
        const char* what;
    };
    // The order matters, since all cases share one trade. The first sale empties {2, 8}, so the
    // third, selling the same place, gets the shop item x1 instead of the gems x3.
    const Case cases[] = {
        {{{2, 8}}, {script.soldItem}, {3}, "client (9, 2) 1 place(s) -> (9, 2) 9101 x3", "the bought gems, all three"},
        {{{2, 1}, {2, 6}},
         {100200, script.shopItem},
         {1, 1},
         "client (9, 2) 2 place(s) -> (9, 2) 100200 x1 30008 x1",
         "the given sword, then a place the server holds nothing at"},
        {{{2, 8}}, {script.shopItem}, {1}, "client (9, 2) 1 place(s) -> (9, 2) 30008 x1", "sold once: gone"},
    };
    for (const Case& c : cases) {
        const STItemInfoList sold = SoldList(trade.AnswerFrames(Sale(c.places), line));
        // Fatal on purpose: the loop below indexes sold.items by the number of places.
        ASSERT_EQ(sold.items.size(), c.places.size()) << c.what;
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(sold.items[i].pos, (STItemPos{c.places[i].first, c.places[i].second})) << c.what;
            EXPECT_EQ(sold.items[i].item.itemId, c.items[i]) << c.what;
            EXPECT_EQ(sold.items[i].item.count, c.counts[i]) << c.what;
        }
        EXPECT_EQ(line, c.line) << c.what;
    }
}

}  // namespace

}  // namespace scripted_shop_sale_test
