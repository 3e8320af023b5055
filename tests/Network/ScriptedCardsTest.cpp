// The loopback server's card script (part of --items) against the client's
// own socket: its loads send the card list, the collected groups and the
// deck page; an imprint (24, 37) is answered with one (24, 20) naming the
// own player and the request's card; an imprint too short for its target is
// journalled as unreadable and answered with nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "ScriptedCards.h"
#include "Support/ParserSocket.h"

namespace scripted_cards_test {

namespace {

constexpr std::uint32_t kOwnId = 13631488;

qmloop::ScriptedCards::Script OwnScript() {
    qmloop::ScriptedCards::Script script;
    script.ownId = kOwnId;
    return script;
}

class ScriptedCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { (void)cards.OnRequest(frame); });
        server.SetBeforeSendHook([this] { ++sends; });
        server.ClearFrames();
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
    }
    // Waits until the script has journalled `count` lines.
    void WaitForLines(std::size_t count) {
        for (int i = 0; i < 2500 && cards.GetJournal().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(cards.GetJournal().size(), count);
    }

    qmloop::LoopbackServer server;
    qmloop::ScriptedCards cards{server, OwnScript()};
    std::atomic<int> sends{0};
};

TEST_F(ScriptedCardsTest, TheLoadsSendTheCardListTheGroupsAndTheDeckPage) {
    ASSERT_TRUE(cards.SendLoads());
    EXPECT_EQ(sends.load(), 3);
    EXPECT_EQ(cards.GetJournal(), (std::vector<std::string>{"(8, 87) 4 cards and (24, 53) 2 groups, (8, 38) deck page 0"}));
}

TEST_F(ScriptedCardsTest, AnImprintIsAnsweredWithTheOwnPlayersMadeCard) {
    const STItemPos material{2, 3};
    ASSERT_TRUE(CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_AKASHIC_MAKE_EX(70003, 14680065, 2 | (1u << 16),
                                                                                             {material}));
    WaitForLines(1);
    EXPECT_EQ(cards.GetJournal().front(),
              "(24, 37) imprint of 70003 at npc 14680065 target (2, 1) answered with (24, 20) for 13631488");
    EXPECT_EQ(sends.load(), 1);

    // A body that ends before the target is not answered.
    qmloop::ReceivedFrame shortBody;
    shortBody.body = {24, 37, 0x73, 0x11, 0x01, 0x00};
    EXPECT_TRUE(cards.OnRequest(shortBody));
    EXPECT_EQ(cards.GetJournal().back(), "(24, 37) imprint: unreadable");
    EXPECT_EQ(sends.load(), 1);
}

}  // namespace

}  // namespace scripted_cards_test
