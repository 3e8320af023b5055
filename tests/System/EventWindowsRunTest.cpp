// The built client logged in against the loopback server's scripted login,
// items and events (as --login --items --events wire them). The user opens
// the event mini-game window (window 95, the quick menu's event button
// toggles it), spins the roulette twice with each wheel animation ending, a
// third time into the server's refusal, plays rock-scissors-paper (a draw,
// then a win with its reward), rolls the dice twice (the second refused),
// rolls once more after the refusal (refused again: the button still works)
// and sends the piece back to the start; then the world event window (94) asks
// for the event, and its register button, confirmed, registers the items.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedEvents.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace event_windows_run_test {

namespace {

std::string EventScript(const qmtest::TempDir& root, std::uint32_t npcId) {
    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "every UILoad(\".gfx\", L\"roulette\") => GameContainer onLoadRoulette clip:roulette\n";
    rules += "every UILoad(\".gfx\", L\"event\") => GameContainer onLoadEvent clip:event\n";
    rules += qmtest::WhenInDistrict("mouse 0 release");
    rules += qmtest::WhenStartAnswered(npcId, "window 95");
    // The roulette: two spins, each animation ended, then the refused third.
    rules += "when roulette.InitTab( => GameContainer onClickRouletteStart\n";
    rules += "when roulette.SetRewardItem( => GameContainer onEndRouletteAni\n";
    rules += "when roulette.SetRouletteItemArray( => GameContainer onClickRouletteStart\n";
    rules += "when roulette.SetRewardItem( => GameContainer onEndRouletteAni\n";
    rules += "when roulette.SetRouletteItemArray( => GameContainer onClickRouletteStart\n";
    rules += "when L\"No more spins today.\" => GameContainer onMessageBoxClick 60001 0\n";
    // Rock-scissors-paper: the start, a draw, then the win.
    rules += "when onMessageBoxClick(60001, 0) => GameContainer onClickStartRPSGame\n";
    rules += "when roulette.StartRPSGame() => GameContainer onSelectRPS 1\n";
    rules += "when roulette.SetRPSResult(0, 1, 0) => GameContainer onSelectRPS 2\n";
    // The dice: a roll to the last tile, a refused roll, the restart.
    rules += "when roulette.SetRPSRewardItem( => GameContainer onClickRollDice\n";
    rules += "when roulette.DiceGameRollDice( => GameContainer onClickRollDice\n";
    rules += "when L\"Not enough tickets for a roll.\" => GameContainer onMessageBoxClick 60002 0\n";
    // The refusal left the roll button working: a third roll goes out.
    rules += "when onMessageBoxClick(60002, 0) => GameContainer onClickRollDice\n";
    rules += "when L\"Not enough tickets for a roll.\" => GameContainer onMessageBoxClick 60002 0\n";
    rules += "when onMessageBoxClick(60002, 0) => GameContainer onClickDiceGameRestart\n";
    // The world event window.
    rules += "when roulette.SetDiceGameRestart() => window 95\n";
    rules += "after 0.2 => window 94\n";
    rules += "when event.SetWorldProgress( => GameContainer onClickWorldEventRegister\n";
    rules += "when L\"Register Moon Gem x8?\" => GameContainer onMessageBoxClick 60631 0\n";
    rules += "when L\"Moon Gem x8 registered.\" => GameContainer onMessageBoxClick 60630 0\n";
    rules += "after 1.0 => quit\n";
    return qmtest::LoginRulesWithoutQuit(root, rules);
}

TEST(EventWindowsRun, TheGamesAndTheWorldEventPlayThroughTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    // The bag's stacks are Moon Gems (8 in all, the events' ticket) and a
    // Charm, items of the sample tables.
    qmloop::ScriptedItems::Script bag;
    bag.potion = 9001;
    bag.sword = 9002;
    qmloop::ScriptedItems items(server, bag);
    qmloop::ScriptedEvents events(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        items.OnInventoryRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            items.SendLoads();
            events.SendLoads();
        }
        events.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/events.txt", EventScript(root, login.GetScript().npcId));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "events.txt", 12000, 150, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string served;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : events.GetJournal()) served += line + "\n";
    }
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 41)"), 3) << served;
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 53)"), 1) << served;
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 54)"), 2) << served;
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 57)"), 3) << served;
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 58)"), 1) << served;
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 35)"), 1) << served;
    EXPECT_NE(qmtest::ExpectInOrder(served, {"client (42, 41) spin 3", "client (42, 53) start", "client (42, 54) hand 1",
                                             "client (42, 54) hand 2", "client (42, 57) roll 1", "client (42, 57) roll 2",
                                             "client (42, 57) roll 3", "client (42, 58) back to the start", "client (42, 34)",
                                             "client (42, 35) register"}),
              std::string::npos)
        << served;

    // The window: the won prize twice, the refusal's box, the draw shown
    // with the player's own hand, then the win and its reward, the roll to
    // the last tile with its three rewards, the refused roll's box, the
    // restart; the world event's progress before and after registering.
    qmtest::ExpectInOrder(
        run.journal,
        {"roulette.SetRewardItem(L\"Icon/Item/Charm.png\"", "roulette.SetRewardItem(L\"Icon/Item/Charm.png\"",
         "L\"No more spins today.\"", "roulette.StartRPSGame()", "roulette.SetRPSResult(0, 1, 0)",
         "roulette.SetRPSResult(1, 0, 1)", "roulette.SetRPSRewardItem(L\"Icon/Item/Charm.png\"",
         "roulette.DiceGameRollDice(1, 24)", "roulette.SetDiceGameRewardItemInfo(0,",
         "roulette.SetDiceGameRewardItemInfo(1,", "roulette.SetDiceGameRewardItemInfo(2,",
         "L\"Not enough tickets for a roll.\"", "ExternalInterface GameContainer onClickRollDice()",
         "L\"Not enough tickets for a roll.\"", "roulette.SetDiceGameRestart()", "event.SetWorldProgress(40)",
         "L\"Register Moon Gem x8?\"", "event.SetWorldProgress(40)"});
}

}  // namespace

}  // namespace event_windows_run_test
