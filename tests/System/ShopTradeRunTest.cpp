// The built client on Rin's trade and at the sample's demo NPC's shop
// against the loopback server's scripted login, NPC and trade answers, the
// trade waiting for the client's own marks: the headless user accepts Rin's
// request, offers 500 money through the money box, sets its check mark and
// presses done once both marks are set; then it talks to the NPC, opens its
// shop, buys 2 of the first row through the quantity box, buys back the
// first sold item on the buy-back tab and repairs all, the bag's worn-down
// axe repaired by the server. The server's lines, the movie journal and the
// debug log show the round trip.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedNpc.h"
#include "ScriptedTrade.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace shop_trade_run_test {

namespace {

TEST(ShopTradeRun, RinsTradeWaitsForTheMarksThenTheDemoShopBuysBuysBackAndRepairs) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    qmloop::ScriptedTrade::Script tradeSetup;
    tradeSetup.ownId = login.GetScript().characters.front().objectId;
    tradeSetup.worldId = login.GetScript().worldId;
    tradeSetup.clientMarks = true;
    qmloop::ScriptedTrade answers(server, tradeSetup);
    // The sample's axe at half its durability (repair row 1: 30 money).
    STItemSlotInfo axe;
    axe.pos = {2, 20};
    axe.item.itemId = 722504;
    axe.item.serial = 31;
    axe.item.count = 1;
    axe.item.durability = 50;
    answers.SetItem(2, 20, axe.item);
    std::mutex lock;
    int channelRequests = 0;
    bool tradeStarted = false;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        answers.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            STItemInfoList inventory;
            inventory.items = {axe};
            (void)server.Send(qmloop::ScriptedLogin::RecordFrame(8, 1, inventory));
            npc.Start();
            (void)server.Send(answers.MoneyFrame(tradeSetup.money));
        }
        // Rin comes once the client is in the district for good: its
        // acceptance of the NPC's follower episode follows the quest state
        // the NPC's start brought.
        if (frame.Main() == 21 && frame.Sub() == 3 && !tradeStarted) tradeStarted = answers.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/shop-trade.txt")));

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/run.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=4000", "QM_MESSAGEBOX_ANSWER=1"},
        {"IP:127.0.0.1", "PORT:" + port});
    // Rin asks a second after coming into view, offers a second after the
    // acceptance.
    const int exitCode = qmtest::WaitClientFor(process, 120, [&] { answers.Tick(); });
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    // The server: the acceptance, the money offered, the check mark (its own
    // and Rin's sent back), the confirmation and the result; then the
    // buy-back list asked at open, the purchase of 2 of row key 1 (an
    // ordinary shop: kind 0), the buy-back of the first entry.
    std::string served;
    for (const std::string& line : answers.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"(10, 1) Rin asks to trade", "client (10, 2) answer 1", "(10, 2) accepted",
                                   "(10, 3) item, (10, 4) money\n", "client (10, 4) money 500 -> (10, 4)",
                                   "client (10, 5) check 1 -> (10, 5) its mark, then Rin's",
                                   "client (10, 6) -> (10, 7) result 0",
                                   "client (9, 3) -> (9, 3) 12 to buy back", "row 1 count 2 kind 0 -> (9, 1)",
                                   "client (9, 4) serial " +
                                       std::to_string(tradeSetup.firstRepurchaseSerial + 100) + " -> (9, 4)",
                                   "client (24, 17) -> (24, 17) 1 repaired"});
    // The trade window: Rin's offer, the money box at most the money held,
    // both sides' money, both marks, done enabled, the end box naming Rin
    // and the window closed.
    const std::string trade = "Invoke GameContainer/personaltrade.";
    qmtest::ExpectInOrder(journal, {"OpenMessageBox(L\"Notice\", L\"Rin asks to trade.\", 3012",
                                    "ExternalInterface GameContainer onMessageBoxClick(3012, 0)",
                                    trade + "ShowItemDesc(0, true)", trade + "SetTradeMoney(L\"2500\", L\"0\")",
                                    "ExternalInterface GameContainer onClickInputTradeMyMoney(",
                                    "DivideBoxOpen(31, -1, 5000, false)",
                                    "ExternalInterface GameContainer onClickDivideBoxOK(500, 31)",
                                    trade + "SetTradeMoney(L\"2500\", L\"500\")",
                                    "ExternalInterface GameContainer onClickTradeMyStatus(",
                                    trade + "SetMyTradeStatus(true, L\"Checked\", L\"Uncheck\")",
                                    trade + "SetEnableTradeDone(false)",
                                    trade + "SetTargetTradeStatus(true, L\"Checked\")",
                                    trade + "SetInfoText(L\"Both marks are set.\")", trade + "SetEnableTradeDone(true)",
                                    "ExternalInterface GameContainer onClickTradeDone(",
                                    trade + "SetInfoText(L\"Waiting for the partner.\")",
                                    "OpenMessageBox(L\"Notice\", L\"The trade with Rin is done.\", 3025",
                                    trade + "onToggleUI()"});
    // The movie: the shop's tabs and fixed texts, the rows, the quantity box,
    // the money after the purchase, the buy-back rows and the repair box.
    qmtest::ExpectInOrder(journal, {"shop.InitTab(L\"Goods\", L\"Specials\", true)", "shop.SetShopText(",
                                    "shop.SetList(L\"Moon Gem\"", "shop.SetListComplete()",
                                    "shop.SetMoney(\"5000\", \"0\")",
                                    "shop.InitSubTab(L\"Gems\", L\"Trade coins\", true, true)",
                                    "OpenTradeMessageBox(",
                                    "ExternalInterface GameContainer onConfirmTradeMessage(2)",
                                    "shop.SetMoney(\"4980\", \"0\")", "ExternalInterface GameContainer onChangeShopTab(8)",
                                    "shop.InitSubTab()", "shop.SetList(", "OpenTradeMessageBox(",
                                    "ExternalInterface GameContainer onConfirmTradeMessage(1)",
                                    "ExternalInterface GameContainer onRepairAll(",
                                    "OpenMessageBox(L\"Notice\", L\"Repair everything for 30?\", 457",
                                    "ExternalInterface GameContainer onMessageBoxClick(457, 0)"});
    // The log: requests (at a line's start) and handlers in their causal order;
    // the buy-back list's answer may come before or after the purchase.
    const auto sent = [](const char* request) { return "\n" + std::string(request); };
    qmtest::ExpectInOrder(log, {sent("eSUB_CMD_TRADE_ACCEPT"), sent("eSUB_CMD_TRADE_UPDATE_MONEY"),
                                "receive_eSUB_CMD_TRADE_UPDATE_MONEY", sent("eSUB_CMD_TRADE_CHECK"),
                                "receive_eSUB_CMD_TRADE_CHECK", "receive_eSUB_CMD_TRADE_CHECK",
                                sent("eSUB_CMD_TRADE_CONFIRM"), "receive_eSUB_CMD_TRADE_RESULT",
                                sent("eSUB_CMD_SHOP_REPURCHASER_LIST"), sent("eSUB_CMD_SHOP_BUY"),
                                sent("eSUB_CMD_SHOP_REPURCHASER"), "receive_eSUB_CMD_SHOP_REPURCHASER\n",
                                sent("eSUB_CMD_ITEM_REPAIR_ALL"), "receive_eSUB_CMD_ITEM_REPAIR_ALL",
                                "Everything repaired for 30."});
    EXPECT_NE(log.find("receive_eSUB_CMD_SHOP_REPURCHASER_LIST"), std::string::npos);
    EXPECT_EQ(log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace shop_trade_run_test
