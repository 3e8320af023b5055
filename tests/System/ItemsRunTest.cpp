// The built client on the inventory's actions against the loopback server's
// scripted login, items and item-use answers, driven by the sample items
// user script: a double-clicked potion is used and its cool-down shows, a
// charm dropped outside is discarded at once (the discard never asks for
// the trade password), a market registration from the context menu waits
// for the trade password typed into the popup and then reaches the market
// window once, and the menu's use entry uses the potion again.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedItemUse.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace items_run_test {

namespace {

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(ItemsRun, APotionIsUsedACharmDiscardedAndAMarketEntryWaitsForThePassword) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script loginScript;
    loginScript.tradePasswordState = 1;  // a password exists, not entered yet
    loginScript.switchesOn = {1, 11};     // the password step and the market
    qmloop::ScriptedLogin login(server, loginScript);
    // The sample's potion (cool-down group 8) and charm fill the bag.
    qmloop::ScriptedItems::Script script;
    script.potion = 5201;
    script.sword = 5202;
    qmloop::ScriptedItems items(server, script);
    qmloop::ScriptedItemUse uses(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        uses.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) items.SendLoads();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/items-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/items.txt")));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "items-run.txt", 4000, 90, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the use, the discard at once, the password with the typed
    // digits, the second use from the menu.
    const std::vector<std::string> served = uses.GetJournal();
    ASSERT_EQ(served.size(), 4u) << ::testing::PrintToString(served);
    EXPECT_EQ(served[0].rfind("use of 2/0 serial", 0), 0u) << served[0];
    EXPECT_EQ(served[1], "discard of 2/1 count 1 answered");
    EXPECT_EQ(served[2], "trade password 2 \"1234\" state 2 result 0 answered");
    EXPECT_EQ(served[3].rfind("use of 2/0 serial", 0), 0u) << served[3];
    // The client: the use's cool-down on the slot, the discard box, the
    // menu, the password popup, the market window with the item, once.
    qmtest::ExpectInOrder(journal, {"inventory.onToggleUI()", "onDoubleClick(0, 0)", "SlotCoolStart(", "onMessageBoxClick(51, 0)",
                                    "RClickIcon(0, 2)", "RightMenuOpen(", "onRightMenuClick(23, 1)",
                                    "inventory.SetPasswordPopupVisible(true)",
                                    "onClickInventoryPasswordPopupConfirmButton(1, 2, 3, 4)",
                                    "UILoad(\".gfx\", L\"exchange\")", "onRightMenuClick(7, 1)"});
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_ITEM_USE", "receive_eSUB_CMD_ITEM_BREAK",
                                "receive_eSUB_CMD_TRADE_PASSWORD", "ExchangeDialog_cl::SetRegisterItem>> set"});
    EXPECT_EQ(CountOf(log, "ExchangeDialog_cl::SetRegisterItem>> set"), 1u);
    EXPECT_EQ(log.find("1234"), std::string::npos) << "the digits are never logged";
}

}  // namespace

}  // namespace items_run_test
