// A close test of the trade script's self-marking variation (its
// `clientMarks` off), which no server option gives: the server sends Rin's
// and the client's marks, the result, Rin's booth and the NPC shop's
// unasked lines itself, a second after the offers. It is not the `--trade`
// run: the scenarios trade-accept, trade-shop and trade-npc-shop play that
// road on the real server, the NPC shop's bought and sold lines included.
// Checks the acceptance's bytes, the trade window with the partner's
// offers, box 3025, the booth, the unasked shop lines naming their item and
// a repurchase list of 12 entries with the oldest gone.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedTrade.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace trade_self_marking_test {

namespace {

TEST(TradeSelfMarking, AnAcceptedTradeOpensItsWindowsAndEndsWithTheBoxThenTheShopsFollow) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedTrade::Script tradeSetup;
    tradeSetup.ownId = login.GetScript().characters.front().objectId;
    tradeSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedTrade trade(server, tradeSetup);
    std::mutex lock;
    int channelRequests = 0;
    std::vector<qmloop::Bytes> accepts;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 10 && frame.Sub() == 2) accepts.push_back(frame.body);
        trade.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) trade.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world, the container, the
    // chat, the inventory and the trade window bound as their parts load;
    // box 3012 answered with its first button; a quit two seconds after the
    // trade's end box.
    const std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                              "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
                              "at UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inven\n"
                              "at UILoad(\".gfx\", L\"personaltrade\") => GameContainer onLoadPersonalTrade clip:personaltrade\n"
                              "when OpenMessageBox(L\"Notice\", L\"Rin asks to trade.\", 3012 => GameContainer onMessageBoxClick 3012 0\n"
                              "when OpenMessageBox(L\"Notice\", L\"The trade with Rin is done.\", 3025 => "
                              "GameContainer onMessageBoxClick 3025 0\n"
                              "after 2.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/trade.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/trade.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=3000"},
        {"IP:127.0.0.1", "PORT:" + port});
    // The request goes a second after Rin came into view, the offers at
    // once behind the acceptance and the rest of the trade a second later.
    const int exitCode = qmtest::WaitClientFor(process, 90, [&] { trade.Tick(); });
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    // The server read the acceptance: the partner's id, then answer 1.
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(accepts.size(), 1u);
        const std::uint32_t partner = tradeSetup.partnerId;
        EXPECT_EQ(accepts[0], (qmloop::Bytes{10, 2, static_cast<std::uint8_t>(partner),
                                             static_cast<std::uint8_t>(partner >> 8),
                                             static_cast<std::uint8_t>(partner >> 16),
                                             static_cast<std::uint8_t>(partner >> 24), 1}));
    }
    const std::vector<std::string> lines = trade.GetJournal();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "(10, 1) Rin asks to trade");
    EXPECT_EQ(lines[2], "client (10, 2) answer 1");
    EXPECT_EQ(lines[4], "(10, 3) item, (10, 4) money");
    // The movie: the request box, the trade window and the inventory opened,
    // the partner's offer and money, the end box naming the partner and the
    // trade window closed.
    qmtest::ExpectInOrder(journal, {"OpenMessageBox(L\"Notice\", L\"Rin asks to trade.\", 3012",
                                    "ExternalInterface GameContainer onMessageBoxClick(3012, 0)",
                                    "UILoad(\".gfx\", L\"personaltrade\")",
                                    "inven.onToggleUI()", "personaltrade.onToggleUI()",
                                    "personaltrade.ShowItemDesc(0, true)",
                                    "personaltrade.SetTradeMoney(L\"2500\", L\"0\")",
                                    "personaltrade.SetEnableTradeDone(true)",
                                    "OpenMessageBox(L\"Notice\", L\"The trade with Rin is done.\", 3025",
                                    "personaltrade.onToggleUI()"});
    // The log: the handlers in the server's order, Rin's booth, the NPC
    // shop's lines and the repurchase list of 12 with the oldest gone.
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_TRADE_REQ", "receive_eSUB_CMD_TRADE_ACCEPT",
                                "receive_eSUB_CMD_TRADE_UPDATE_ITEM", "receive_eSUB_CMD_TRADE_UPDATE_MONEY",
                                "receive_eSUB_CMD_TRADE_CHECK", "receive_eSUB_CMD_TRADE_CHECK",
                                "receive_eSUB_CMD_TRADE_RESULT", "Rin's shop:",
                                "AddMessage>> type 7 channel 4 links 0 sender \"\" 0 extra \"\": Bought Starter Coat for 40.",
                                "AddMessage>> type 7 channel 4 links 0 sender \"\" 0 extra \"\": Sold Starter Coat for 22.",
                                "ShopDialog_cl::AddRepurchaseItems>> 12 entries, oldest serial 700",
                                "ShopDialog_cl::AddRepurchaseItems>> 12 entries, oldest serial 701"});
    // No refusal went out.
    EXPECT_EQ(log.find("eSUB_CMD_TRADE_CANCEL"), std::string::npos);
    EXPECT_EQ(log.find("unreadable body"), std::string::npos) << log;
}

}  // namespace

}  // namespace trade_self_marking_test
