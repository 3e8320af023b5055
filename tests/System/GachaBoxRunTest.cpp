// The built client on the premium shop's, the gacha's and the box window's
// road against the loopback server's scripted login, items and shop, driven
// by the sample user script "gacha-box.txt": a costume tried on and saved as
// set 1, the balance refreshed, a capsule drawn from the inventory and the
// package box opened.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedCashShop.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace gacha_box_run_test {

namespace {

TEST(GachaBoxRun, ASetIsSavedTheBalanceRefreshedACapsuleDrawnAndAPackageOpened) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script loginScript;
    loginScript.switchesOn.push_back(4);  // the shop's server switch
    qmloop::ScriptedLogin login(server, loginScript);
    qmloop::ScriptedItems::Script itemScript;
    itemScript.boxItems = true;
    qmloop::ScriptedItems items(server, itemScript);
    qmloop::ScriptedCashShop::Script shopScript;
    shopScript.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCashShop shop(server, shopScript);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        shop.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) items.SendLoads();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/gacha-box-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/gacha-box.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "gacha-box-run.txt", 6000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : shop.GetJournal()) lines += line + "\n";
    }
    // The server: the set stored over slot 1 with the tried-on product, the
    // balance asked, the capsule drawn once, the package box used once.
    qmtest::ExpectInOrder(lines, {"catalogue asked", "set 1 stored: 700002", "balance asked: 4321",
                                  "draw of 721101 x1: 3 results", "box 721102 used at 13/1 x1: 2 rewards"});
    qmtest::ExpectInOrder(run.journal, {"onClickCashShopPreviewItem(700002", "onCashshopClickSaveSet(1,",
                                        "SetCash(L\"Refreshing...\")", "SetCash(L\"4321\")"});
    // The capsule: its window, the kind-1 confirmation, the draw, the three
    // stagings (card, plain item, brooch) stepped through, then the list.
    qmtest::ExpectInOrder(run.journal,
                          {"gachapopup.SetGachaTicket(", "onUse(", "45307", "onMessageBoxClick(45307, 0)",
                           "SuccessUseGacha(true)", "onCompleteUseGacha(false)", "gacharesult.SetVisibleEffectScene(true)",
                           "SetAkashicResult(true, L\"Icon/Akashic/Card_Star.png\"", "onNextResult()",
                           "SetVisibleEffectScene(true)", "SetCommonResult(true, L\"Icon/Item/DuskGem.png\"",
                           "onNextResult()", "SetVisibleEffectScene(true)",
                           "SetBroochResult(true, L\"Icon/Item/StarBrooch.png\"", "onNextResult()",
                           "SetPluralResult(1, ", "onClickCloseResult()"});
    // The package box: opened on its first use (the window's movie loads
    // first), its contents listed, the confirm sent, the reward popup shown
    // with the server's rewards.
    qmtest::ExpectInOrder(run.journal,
                          {"onDoubleClick(0, 1)", "UILoad(\".gfx\", L\"packagebox\")", "packagebox.onToggleUI()",
                           "InsertIcon(44, 0, L\"Icon/Item/WayfarerRing.png\", 1)",
                           "InsertIcon(44, 1, L\"Icon/Item/DuskGem.png\", 3)", "SetBoxType(0)",
                           "onClickPackageboxConfirmBtn()", "packagebox.onToggleUI()", "rewardwindow.onToggleUI()",
                           "Wayfarer Ring", "Dusk Gem", "rewardwindow.CompleteList()"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace gacha_box_run_test
