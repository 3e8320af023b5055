// The built client on the market's road against the loopback server's
// scripted login and market: the item tooltip's market-search button opens
// the market for a sample item, which sends one search for it; the five
// listings of the answer are drawn with their remaining times and the last
// counts down to its end, one is bought,
// the own listings (asked for at the world entry) are drawn on the second
// tab, the first is recalled after its question, and Escape closes the
// window.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedItems.h"
#include "ScriptedMarket.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace market_run_test {

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(MarketRun, TheTooltipOpensTheMarketForTheItemAndBothPagesAreDrawn) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script loginScript;
    loginScript.switchesOn.push_back(11);  // the market's server switch
    qmloop::ScriptedLogin login(server, loginScript);
    qmloop::ScriptedMarket::Script marketScript;
    marketScript.characterId = login.GetScript().characters.front().objectId;
    marketScript.now = login.GetScript().serverTime;
    qmloop::ScriptedMarket market(server, marketScript);
    // The bag the inventory's menu sells from.
    qmloop::ScriptedItems::Script itemScript;
    itemScript.potion = 5201;
    itemScript.sword = 5202;
    qmloop::ScriptedItems items(server, itemScript);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        market.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) items.SendLoads();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    UseLoopbackLogin(root.path(), port);
    ASSERT_TRUE(std::filesystem::exists(root / "UiScript/market.txt"));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "market.txt", 4000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : market.GetJournal()) lines += line + "\n";
    }
    // The world entry asked for the bookmarks and the own listings; the
    // hand-over sent exactly one search, for the item.
    qmtest::ExpectInOrder(lines, {"client (43, 3) bookmarks", "client (43, 8) own listings",
                                  "client (43, 1) search page 1 item 720201", "client (43, 6) buy 7202002 item 720202 count 1",
                                  "client (43, 7) recall 720200001", "client (43, 2) price history",
                                  "client (43, 5) register 5201 count 1"});
    EXPECT_EQ(Count(lines, "client (43, 5)"), 1u) << lines;
    EXPECT_EQ(Count(lines, "client (43, 1)"), 1u) << lines;
    qmtest::ExpectInOrder(run.journal, {"onClickTooltipExchangeSearch(720201", "SetInputText(L\"Item name\", L\"Ember Sword\"",
                                        "ClearExchangeSearchContents(", "AddExchangeSearchContents(L\"ember_sword.png\"",
                                        "AddExchangeSearchContents(L\"river_pearl.png\"",
                                        "UpdateSearchContentsRemainTime(7202005, L\"Ended\"", "ToggleBuyPopup(true)",
                                        "onClickExchangeBuyPopupConfirm(1", "ToggleBuyPopup(false)", "onChangeExchangeTab(2",
                                        "AddExchangeEntryContents(", "SetExchangeEntryNum(", "onMessageBoxClick(16853, 0",
                                        "onRightMenuClick(23, 1", "SetEntryPopupItem(", "ToggleEntryPopup(true)",
                                        "onChangeEntryPopupRecentTab(1", "SetEntryPopupRecentPrice(L\"100\", L\"102\", L\"101\")",
                                        "SetEntryPopupRecentList(",
                                        "onClickExchangeEntryPopupConfirm(1, 250", "ToggleEntryPopup(false)"});
    // Five rows, drawn again by the buy answer (one piece of three bought).
    EXPECT_EQ(Count(run.journal, "AddExchangeSearchContents("), 10u);
    // The last listing ends seconds after the answer: it was drawn with
    // under a minute left and counted down to its end once per drawing (the
    // buy answer draws the rows again, the ended one with its minutes).
    EXPECT_NE(run.journal.find("L\"Under a minute\""), std::string::npos);
    EXPECT_EQ(Count(run.journal, "UpdateSearchContentsRemainTime(7202005, L\"Ended\""), 2u) << run.LogTail();
    // Four own rows, three after the recall's answer removed one, five after
    // the registration's answer (its own listings with the new one).
    EXPECT_EQ(Count(run.journal, "AddExchangeEntryContents("), 12u);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace market_run_test
