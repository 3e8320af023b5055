// The loopback item script's balance messages: with the store sequence, or
// held back until the client's first NPC shop purchase.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedItems.h"

namespace scripted_balances_test {

namespace {

// The (main, sub) of each frame, unscrambled.
std::vector<std::pair<int, int>> CommandsOf(const std::vector<qmloop::Bytes>& frames) {
    std::vector<std::pair<int, int>> commands;
    // The loop variable is a copy because UnscrambleFrame rewrites the bytes in place, while the
    // caller's frames are const and are still scrambled afterwards.
    for (qmloop::Bytes frame : frames) {
        if (!XPacket::UnscrambleFrame(frame.data(), frame.size())) {
            // A frame that cannot be unscrambled keeps its place as (-1, -1), so a comparison with
            // an expected list fails there and does not pass over a shorter list.
            commands.emplace_back(-1, -1);
            continue;
        }
        XPacket view{std::span<const std::uint8_t>(frame)};
        commands.emplace_back(view.GetMainCmd(), view.GetSubCmd());
    }
    return commands;
}

// Builds a request as the script receives it: the two command bytes, then four zero bytes. The
// total length counts the header too, so here it is 6 plus the header's size.
qmloop::ReceivedFrame Request(std::uint8_t mainCmd, std::uint8_t subCmd) {
    qmloop::ReceivedFrame request;
    request.body = {mainCmd, subCmd, 0, 0, 0, 0};
    request.header.wTotalLength = static_cast<std::uint16_t>(request.body.size() + sizeof(XPacketHeader));
    return request;
}

// Order counts, since the vectors are compared element by element. The six entries also set the
// window that the sequence test cuts out before the last frame.
const std::vector<std::pair<int, int>> kBalances = {{8, 32}, {8, 32}, {8, 32}, {8, 49}, {8, 49}, {8, 51}};

TEST(ScriptedBalances, TheSequenceCarriesTheBalancesBeforeTheCoolDownUnlessTheyWait) {
    qmloop::LoopbackServer server;
    for (const bool later : {false, true}) {
        qmloop::ScriptedItems::Script script;
        script.balancesLater = later;
        qmloop::ScriptedItems items(server, script);
        // The six balances are the same with either setting; the flag decides just whether
        // SequenceFrames includes them.
        EXPECT_EQ(CommandsOf(items.BalanceFrames()), kBalances);
        const std::vector<std::pair<int, int>> sequence = CommandsOf(items.SequenceFrames());
        ASSERT_FALSE(sequence.empty());
        EXPECT_EQ(sequence.back(), (std::pair<int, int>{8, 102})) << "the cool-down ends the sequence";
        std::vector<std::pair<int, int>> balancesIn;
        for (const auto& command : sequence)
            if (command == std::pair<int, int>{8, 32} || command == std::pair<int, int>{8, 49} ||
                command == std::pair<int, int>{8, 51})
                balancesIn.push_back(command);
        if (later) {
            EXPECT_TRUE(balancesIn.empty()) << "the balances wait for the purchase";
        } else {
            EXPECT_EQ(balancesIn, kBalances);
            // With the cool-down last, end - 7 to end - 1 covers the six frames before it: in a
            // sequence of 10 these are indexes 3 to 8.
            const std::vector<std::pair<int, int>> tail(sequence.end() - 7, sequence.end() - 1);
            EXPECT_EQ(tail, kBalances) << "right before the cool-down, as ever";
        }
    }
}

TEST(ScriptedBalances, OnlyTheFirstPurchaseSendsTheWaitingBalancesOnce) {
    qmloop::LoopbackServer server;
    qmloop::ScriptedItems::Script waiting;
    waiting.balancesLater = true;
    qmloop::ScriptedItems items(server, waiting);
    EXPECT_FALSE(items.IsBalanceTrigger(Request(9, 2))) << "a sale";
    EXPECT_FALSE(items.IsBalanceTrigger(Request(8, 17))) << "an item use";
    EXPECT_TRUE(items.IsBalanceTrigger(Request(9, 1))) << "the purchase";
    (void)items.SendBalances();
    // After one trigger and one send the same request no longer counts, so later purchases leave
    // the balances alone.
    EXPECT_FALSE(items.IsBalanceTrigger(Request(9, 1))) << "the second purchase";
    EXPECT_FALSE(items.SendBalances()) << "sent once";

    // A default script does not hold the balances back, so neither the purchase nor a direct
    // SendBalances has anything to send.
    qmloop::ScriptedItems withTheSequence(server, qmloop::ScriptedItems::Script{});
    EXPECT_FALSE(withTheSequence.IsBalanceTrigger(Request(9, 1)));
    EXPECT_FALSE(withTheSequence.SendBalances()) << "they went with the sequence";
}

}  // namespace

}  // namespace scripted_balances_test
