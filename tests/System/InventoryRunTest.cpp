// The built client on the inventory road against the loopback server's
// scripted login and items, driven by the sample inventory user script: the
// key opens the window, a tab and a page change redraw it, a row bought with
// an item goes to the server as (8, 15) and its answer opens the row, a
// line-up goes as (8, 37) and its sorted bag comes back into the window.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace inventory_run_test {

namespace {

TEST(InventoryRun, TheKeyOpensTheBagARowIsBoughtAndTheBagIsSortedThroughTheServer) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    // Items the sample tables know: the Moon Gem (the row's cost) and the
    // Charm.
    qmloop::ScriptedItems::Script script;
    script.potion = 9001;
    script.sword = 9002;
    qmloop::ScriptedItems items(server, script);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        items.OnInventoryRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) items.SendLoads();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/inventory-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/inventory.txt")));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "inventory-run.txt", 4000, 90, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the common bag's row purchase, then its line-up.
    EXPECT_EQ(items.GetJournal(),
              (std::vector<std::string>{"row purchase of bag 2 answered", "line-up of bag 2 answered"}));
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_ITEM_OPEN_SLOT_INFO", "receive_eSUB_CMD_ITEM_ADD_SLOT",
                                "receive_eSUB_CMD_ITEM_LINE_UP"});
    // The window: loaded on the key, the tab change's redraw, the item
    // cost's box, the new row, then the line-up's box and the sorted bag.
    const auto drawn = [&](int index, const char* icon, int count) {
        return "{nType: 0, nIndex: " + std::to_string(index) + ", bShow: true, strUrl: \"" + icon +
               "\", nCount: " + std::to_string(count) + ",";
    };
    qmtest::ExpectInOrder(
        journal,
        {"UILoad(\".gfx\", L\"inventory\")", "onLoadInven(GameContainer/inventory)",
         // The first open draws no tab; the costume bag has no open rows
         // (four locked on its page 0); back on the common bag its page 0
         // draws the loaded bag, the gems (5), the charm, the gems (3), with
         // no row locked.
         "inventory.onToggleUI()", "InvenChangeTab(2)", "inventory.SetSlotExpand(4, true)", "InvenChangeTab(1)",
         drawn(0, "Icon/Item/Gem.png", 5), drawn(1, "Icon/Item/Charm.png", 1), drawn(2, "Icon/Item/Gem.png", 3),
         "inventory.SetSlotExpand(0, true)",
         // Page 1: four locked rows, the second step's gem icon on the
         // first of them.
         "InvenChangePage(1, 2)", "inventory.SetSlotExpand(4, true)",
         "inventory.SetSlotExpandIcon(\"\", \"\", \"\", \"Icon/Item/Gem.png\")",
         // The purchase: the gem's box, the server's answer opens row 5 and
         // the rows are drawn again with one row fewer locked.
         "OpenMessageBox(L\"Notice\", L\"Open a row with Moon Gem?\", 327,", "onMessageBoxClick(327, 0)",
         "inventory.SetSlotExpandOpen(3)", "EndSlotExpandOpen()", "inventory.SetSlotExpand(3, true)",
         // The line-up: its box, then page 0 shows the sorted bag.
         "OpenMessageBox(L\"Notice\", L\"Sort the bag?\", 331,", "onMessageBoxClick(331, 0)", "InvenChangePage(1, 1)",
         drawn(0, "Icon/Item/Gem.png", 5), drawn(1, "Icon/Item/Gem.png", 3), drawn(2, "Icon/Item/Charm.png", 1)});
}

}  // namespace

}  // namespace inventory_run_test
