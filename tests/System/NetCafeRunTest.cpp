// The built client logged in against the loopback server's scripted login
// and events (as --login --events wire them). The user opens the
// internet-café window (window 98), puts two costumes into the cart and
// receives them: the server's item move into bag 4 empties the cart. The
// reward tab's refresh asks for the missions and the answer shows the
// progress; then the coupon window (87) registers a good code and the
// answer closes it with its box.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedNetCafe.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace net_cafe_run_test {

namespace {

std::string NetCafeScript(const qmtest::TempDir& root, std::uint32_t npcId) {
    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "every UILoad(\".gfx\", L\"netcafemenu\") => GameContainer onLoadNetCafeMenu clip:netcafemenu\n";
    rules += "every UILoad(\".gfx\", L\"netcafemenu\") => GameContainer onLoadNetCafeCostume clip:netcafemenu/costume\n";
    rules += "every UILoad(\".gfx\", L\"netcafemenu\") => GameContainer onLoadNetCafeMission clip:netcafemenu/mission\n";
    rules += "every UILoad(\".gfx\", L\"couponinput\") => GameContainer onLoadCouponInput clip:couponinput\n";
    rules += qmtest::WhenInDistrict("mouse 0 release");
    rules += qmtest::WhenStartAnswered(npcId, "window 98");
    // The costume tab: two costumes into the cart, then the receive.
    rules += "when RegisterBitmapResToDialog(98, \"netcafe_preview\" => GameContainer onChangeNetCafeMenuTab 0\n";
    rules += "when sItemName: L\"Cape\" => GameContainer onClickNetCafeCostumeAddCart 700001\n";
    // (a cart list ends with its last entry's icon)
    rules += "when L\"Icon/Item/Cape.png\"}]) => GameContainer onClickNetCafeCostumeAddCart 700003\n";
    rules += "when L\"Icon/Item/Hood.png\"}]) => GameContainer onClickReceiptCostume\n";
    // The item move draws the tab again with the cart emptied; then the
    // reward tab and its refresh.
    rules += "when SetViewCostumeBtn(true) => GameContainer onChangeNetCafeMenuTab 2\n";
    rules += "when SetMissionProgress( => GameContainer onRefreshNetCafeMission\n";
    rules += "when SetMissionProgress(50, 1 => window 87\n";
    rules += "when couponinput.SetText( => GameContainer onClickRegisterCoupon \"QM-GOOD-1\"\n";
    rules += "when L\"Coupon registered\" => quit\n";
    return qmtest::LoginRulesWithoutQuit(root, rules);
}

TEST(NetCafeRun, TheCartTheMissionsAndACouponGoThroughTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNetCafe netCafe(server);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        netCafe.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/netcafe.txt", NetCafeScript(root, login.GetScript().npcId));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "netcafe.txt", 12000, 150, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string served;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : netCafe.GetJournal()) served += line + "\n";
    }
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 42) receive 2 ids 700001 700003"), 1) << served;
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 44)"), 1) << served;
    EXPECT_EQ(qmtest::CountOf(served, "client (42, 33) coupon QM-GOOD-1"), 1) << served;

    // The window: the list and the bitmap, the cart filled then emptied by
    // the item move, the progress of the answer, the coupon's box.
    qmtest::ExpectInOrder(run.journal,
                          {"RegisterBitmapResToDialog(98, \"netcafe_preview\", 372, 614)", "sItemName: L\"Cape\"",
                           "L\"Icon/Item/Hood.png\"}])", "onClickReceiptCostume()",
                           "SetViewCostumeBtn(true)", "ClearCostumeCart()", "SetCostumeCartList(Array#", "SetMissionProgress(50, 1",
                           "couponinput.SetText(", "OpenMessageBox(L\"Coupon registered\", L\"You received Confirm.\""});
}

}  // namespace

}  // namespace net_cafe_run_test
