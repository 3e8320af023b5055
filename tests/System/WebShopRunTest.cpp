// The built client against the loopback server's scripted login and charge
// page (as --login --trade wire it): the server's address opens the web shop,
// whose view loads the page; the same answer again while the shop is open
// changes nothing. Then the user opens the web notice (window 51), its movie
// hands over an https address, the notice is closed and opened again: its
// view is kept and nothing is loaded twice.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedWebShop.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace web_shop_run_test {

namespace {

constexpr const char* kNoticeAddress = "https://notice.example/news/12";

TEST(WebShopRun, TheServersAddressOpensTheShopOnceAndTheNoticeKeepsItsView) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedWebShop webShop(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) webShop.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    // The notice waits for the server's repeat (the notice behind it shows
    // only once the repeat was read); it is closed once its page shows and
    // opened again.
    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "every UILoad(\".gfx\", L\"webcashshop\") => GameContainer onLoadWebCashShop clip:webcashshop\n";
    rules += "every UILoad(\".gfx\", L\"WebNotify\") => GameContainer onLoadWebNotify clip:WebNotify\n";
    rules += "when SetNotics(L\"The charge page was sent again.\" => window 51\n";
    rules += "when ExternalInterface GameContainer onLoadWebNotify => GameContainer onClickWebNotifyGO \"" +
             std::string(kNoticeAddress) + "\"\n";
    rules += "when RegisterBitmapResToDialog(51 => window 51\n";
    rules += "after 0.5 => window 51\n";
    rules += "after 0.5 => quit\n";
    qmtest::WriteFile(root / "UiScript/webshop.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run =
        qmtest::RunOnlineClient(root, "webshop.txt", 12000, 120, port, [&] { webShop.Tick(); },
                                {"QM_WEB_JOURNAL=WebJournal.txt"});
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    const std::string web = qmtest::ReadFile(root / "WebJournal.txt");
    const std::string shopAddress = webShop.GetScript().address;

    // The server sent the address twice; the client read both.
    const std::vector<std::string> sent = webShop.GetJournal();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "(9, 50) address " + shopAddress);
    EXPECT_EQ(sent[1], "(9, 50) address again " + shopAddress);
    EXPECT_EQ(qmtest::CountOf(run.log, "receive_eSUB_CMD_SHOP_GET_URL"), 2) << run.LogTail();

    // One view of the shop's size loading the charge page, one of the
    // notice's size loading its address: the repeat and the notice's
    // reopening loaded nothing more.
    EXPECT_EQ(qmtest::CountOf(web, "CreateWebView 1016x659"), 1) << web;
    EXPECT_EQ(qmtest::CountOf(web, "CreateWebView 781x580"), 1) << web;
    EXPECT_EQ(qmtest::CountOf(web, "LoadURL"), 2) << web;
    qmtest::ExpectInOrder(web, {"CreateWebView 1016x659", " " + shopAddress, "CreateWebView 781x580",
                                std::string(" ") + kNoticeAddress});
    // The notice's view lives through its closing and reopening: the only
    // removals are the shutdown's, one per view.
    EXPECT_EQ(qmtest::CountOf(web, "Destroy"), 2) << web;
    // The notice opened, closed and opened again; the shop opened once.
    EXPECT_EQ(qmtest::CountOf(run.journal, "GameContainer/WebNotify.onToggleUI()"), 3);
    EXPECT_EQ(qmtest::CountOf(run.journal, "GameContainer/webcashshop.onToggleUI()"), 1);

    // The movie: the shop's movie loaded and its bitmap registered, the
    // notice after the repeat, then the notice's bitmap.
    qmtest::ExpectInOrder(run.journal, {"UILoad(\".gfx\", L\"webcashshop\")", "RegisterBitmapResToDialog(93",
                                        "SetNotics(L\"The charge page was sent again.\"",
                                        "UILoad(\".gfx\", L\"WebNotify\")", "RegisterBitmapResToDialog(51"});
    EXPECT_EQ(qmtest::CountOf(run.journal, "RegisterBitmapResToDialog(93"), 1);
    EXPECT_EQ(qmtest::CountOf(run.journal, "RegisterBitmapResToDialog(51"), 1);
}

}  // namespace

}  // namespace web_shop_run_test
