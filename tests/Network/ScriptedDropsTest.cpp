// The loopback server's drops of a fight (--drops) against the client's own
// socket and records: the drop list the client reads back whole (the dead
// monster as the source, one money drop and one plain item drop at its
// place, serials past 32 bits; a boss's with its flag and jackpot), once
// only; the client's own pick-up request
// answered with success for its serial, at once or held until released.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "GameObject/Objects/CDropObject.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "ScriptedDrops.h"
#include "Support/ParserSocket.h"

namespace scripted_drops_test {

namespace {

// A frame as the server sends it, unscrambled as the client reads it.
XPacketHeader DropFrameHeader(qmloop::Bytes frame, qmloop::ReceivedFrame& out) {
    // The frame parameter is a copy, since unscrambling works in place. EXPECT is used because
    // gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    XPacketHeader header{};
    std::memcpy(&header, frame.data(), sizeof(XPacketHeader));
    out.header = header;
    // The body is everything after the header, so it starts with the main and sub command bytes
    // that Main() and Sub() report.
    out.body.assign(frame.begin() + static_cast<std::ptrdiff_t>(sizeof(XPacketHeader)), frame.end());
    return header;
}

class ScriptedDropsTest : public ::testing::Test {
protected:
    // Called by the test and not from a SetUp, because the tests build their scripts with
    // different settings. The handler holds a reference to drops, so drops must outlive the last
    // frame the server hands over.
    void Connect(qmloop::ScriptedDrops& drops) {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        server.SetOnFrame([&drops](const qmloop::ReceivedFrame& frame) { drops.OnRequest(frame); });
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
    }
    // Polls for up to 2500 pauses of 2 ms, about five seconds, as the request travels over a
    // socket. The final check wants the exact count, so a surplus line fails too. A failed ASSERT
    // leaves this helper but not the calling test.
    static void WaitLines(const qmloop::ScriptedDrops& drops, std::size_t count) {
        for (int i = 0; i < 2500 && drops.GetJournal().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(drops.GetJournal().size(), count) << ::testing::PrintToString(drops.GetJournal());
    }
    qmloop::LoopbackServer server;
};

TEST_F(ScriptedDropsTest, TheListHoldsTheMoneyAndTheItemAtTheMonstersPlaceAndGoesOutOnce) {
    qmloop::ScriptedDrops::Script script;
    // 0x00E00001 is 14680065 in decimal, the number at the start of the journal line below.
    script.sourceId = 0x00E00001;
    script.position[0] = 310.0f, script.position[1] = -75.5f, script.position[2] = 2.0f;
    qmloop::ScriptedDrops drops(server, script);

    qmloop::ReceivedFrame frame;
    // DropListFrame just builds the frame and does not count as sending it: the first SendDrops
    // further down still succeeds.
    DropFrameHeader(drops.DropListFrame(), frame);
    EXPECT_EQ(frame.Main(), 20);
    EXPECT_EQ(frame.Sub(), 1);
    XPacket view = frame.View();
    STDropInfos infos;
    ASSERT_TRUE(Wire::ReadRecord(view, infos));
    // Nothing left over means that the reader and the script agree on the length of the list, not
    // just on its first fields.
    EXPECT_EQ(view.GetRemaining(), 0u);
    EXPECT_EQ(infos.sourceId, 0x00E00001u);
    EXPECT_EQ(infos.bossDrop, 0);
    ASSERT_EQ(infos.drops.size(), 2u);
    EXPECT_EQ(infos.drops[0].itemId, CDropObject::kItemGold);
    EXPECT_EQ(infos.drops[0].count, 250u);
    // The serials are 2^32 + 1 and 2^32 + 2; if they were cut to 32 bits they would read back as 1
    // and 2.
    EXPECT_EQ(infos.drops[0].serial, 4294967297LL);
    EXPECT_EQ(infos.drops[1].itemId, 100200u);  // classification 9: not picked up by itself
    EXPECT_EQ(infos.drops[1].serial, 4294967298LL);
    for (const STDropItem& drop : infos.drops) {
        // Exact comparison works here because 310, -75.5 and 2 have exact float values and are
        // sent unchanged.
        EXPECT_EQ(drop.x, 310.0f);
        EXPECT_EQ(drop.y, -75.5f);
        EXPECT_EQ(drop.z, 2.0f);
    }

    Connect(drops);
    EXPECT_TRUE(drops.SendDrops());
    EXPECT_FALSE(drops.SendDrops());  // once
    EXPECT_EQ(drops.GetJournal(),
              (std::vector<std::string>{"list 14680065 money 4294967297 item 4294967298"}));
}

TEST_F(ScriptedDropsTest, ABossListCarriesTheBossDropFlagAndTheJackpotForTheClientsReader) {
    qmloop::ScriptedDrops::Script script;
    script.bossDrop = true;
    // The jackpot goes into the list's own item and value fields and adds no drop, so the count
    // below stays at two.
    script.jackpotItem = CDropObject::kItemGold;
    script.jackpotValue = 3;
    qmloop::ScriptedDrops drops(server, script);

    qmloop::ReceivedFrame frame;
    DropFrameHeader(drops.DropListFrame(), frame);
    XPacket view = frame.View();
    STDropInfos infos;
    ASSERT_TRUE(Wire::ReadRecord(view, infos));
    EXPECT_EQ(view.GetRemaining(), 0u);
    EXPECT_EQ(infos.bossDrop, 1);
    EXPECT_EQ(infos.itemId, CDropObject::kItemGold);
    EXPECT_EQ(infos.value, 3);
    ASSERT_EQ(infos.drops.size(), 2u);
    EXPECT_EQ(infos.drops[0].itemId, CDropObject::kItemGold);
    EXPECT_EQ(infos.drops[1].itemId, 100200u);

    Connect(drops);
    EXPECT_TRUE(drops.SendDrops());
    // The source id was not set in this test, so 14680065 is the script's default.
    EXPECT_EQ(drops.GetJournal(), (std::vector<std::string>{
                                      "list 14680065 money 4294967297 item 4294967298 boss jackpot 800000001 3"}));
}

TEST_F(ScriptedDropsTest, TheClientsPickUpRequestIsAnsweredWithSuccessForItsSerial) {
    struct Case {
        const char* what;
        bool hold;
    };
    // Both cases must end with the same two journal lines; they differ in when the answer is
    // written.
    for (const Case& c : {Case{"at once", false}, Case{"held until released", true}}) {
        SCOPED_TRACE(c.what);
        qmloop::ScriptedDrops::Script script;
        script.holdAnswers = c.hold;
        qmloop::ScriptedDrops drops(server, script);
        Connect(drops);
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        // The serial is passed as two 32-bit halves, both 1 here, which make 1 * 2^32 + 1 =
        // 4294967297.
        ASSERT_TRUE(socket.send_eSUB_CMD_DROP_PICK_UP(CDropObject::kItemGold, 1u, 1u));  // serial 2^32 + 1
        // A held answer leaves just the pick-up line for now, while an immediate one has added its
        // own line as well.
        WaitLines(drops, c.hold ? 1u : 2u);
        EXPECT_EQ(drops.GetHeldCount(), c.hold ? 1 : 0);
        // ReleaseAnswers returns how many answers it let go. The answer's line is there when it
        // returns, so the journal is read without another wait.
        if (c.hold) EXPECT_EQ(drops.ReleaseAnswers(), 1);
        EXPECT_EQ(drops.GetJournal(),
                  (std::vector<std::string>{"pick-up 800000001 4294967297", "answer 4294967297 0"}));
        EXPECT_EQ(drops.ReleaseAnswers(), 0);  // nothing left
        // The next pass connects again, so the socket and the server are shut down here. TearDown
        // repeats both calls after the last pass.
        qmtest::ResetParserSocket();
        server.Stop();
    }

    // The answer itself, as the client's reader takes it.
    qmloop::ReceivedFrame frame;
    DropFrameHeader(qmloop::ScriptedDrops::PickUpAnswerFrame(4294967297LL, 0), frame);
    EXPECT_EQ(frame.Main(), 20);
    EXPECT_EQ(frame.Sub(), 2);
    XPacket view = frame.View();
    STDropPickUp answer;
    ASSERT_TRUE(Wire::ReadRecord(view, answer));
    EXPECT_EQ(answer.serial, 4294967297LL);
    EXPECT_EQ(answer.value, 0u);
    EXPECT_EQ(view.GetRemaining(), 0u);
}

TEST_F(ScriptedDropsTest, AnUnreadablePickUpRequestIsTakenButNotAnswered) {
    qmloop::ScriptedDrops drops(server, qmloop::ScriptedDrops::Script{});
    qmloop::ReceivedFrame frame;
    // Three bytes after the command are too few for a pick-up request. It belongs to the script,
    // hence true, but leaves no journal line.
    DropFrameHeader(qmloop::MakeFrame(20, 2, qmloop::Bytes{1, 2, 3}), frame);
    EXPECT_TRUE(drops.OnRequest(frame));
    EXPECT_TRUE(drops.GetJournal().empty());
    qmloop::ReceivedFrame other;
    // Sub command 3 is not a pick-up, so the script turns it down whatever its body holds.
    DropFrameHeader(qmloop::MakeFrame(20, 3, qmloop::Bytes{1, 2, 3, 4}), other);
    EXPECT_FALSE(drops.OnRequest(other));
}

}  // namespace

}  // namespace scripted_drops_test
