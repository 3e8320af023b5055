// The built client on the premium shop's road against the loopback server's
// scripted login and shop: the shop's key shows the shop, which asks for the
// catalogue; the tabs are drawn, a category's rows listed, a costume tried
// on, a product put into the cart (stored on the server as set 0), the cart
// bought and confirmed in box 45001; the purchase answer closes the popup
// and the shop is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedCashShop.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace cash_shop_run_test {

namespace {

TEST(CashShopRun, TheKeyShowsTheShopAndTheCartIsBoughtAndConfirmed) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script loginScript;
    loginScript.switchesOn.push_back(4);  // the shop's server switch
    qmloop::ScriptedLogin login(server, loginScript);
    qmloop::ScriptedCashShop::Script shopScript;
    shopScript.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCashShop shop(server, shopScript);
    std::mutex lock;
    std::vector<std::string> requests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 9) requests.push_back("(9, " + std::to_string(frame.Sub()) + ")");
        shop.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    UseLoopbackLogin(root.path(), port);
    ASSERT_TRUE(std::filesystem::exists(root / "UiScript/cashshop.txt"));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "cashshop.txt", 4000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    std::string lines, asked;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : shop.GetJournal()) lines += line + "\n";
        for (const std::string& request : requests) asked += request + "\n";
    }
    // The server was asked for the catalogue, stored the cart as set 0 and
    // took the purchase of the two cart products.
    qmtest::ExpectInOrder(asked, {"(9, 32)", "(9, 35)", "(9, 33)", "(9, 35)"});
    qmtest::ExpectInOrder(lines, {"catalogue asked", "set 0 stored: 700004 700001", "bought: 700004/0 700001/0",
                                  "set 0 stored:\n"});
    qmtest::ExpectInOrder(run.journal, {"SetMainCategoryString(", "AddNormalItem(700002", "AddNormalItem(700001",
                                        "onClickCashShopPreviewItem(700002", "AddCart(700001", "OpenBuyPopup(true)",
                                        "OpenMessageBox(", "45001", "onMessageBoxClick(45001, 0)",
                                        "OpenBuyPopup(false)", "onClickCashShopBtnClose()", "ShowPanel(false)"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace cash_shop_run_test
