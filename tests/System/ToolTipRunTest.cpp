// The built client's tooltip against the loopback server's scripted login
// and items: the headless user reports the container's three tooltip clips
// loaded, rests the pointer on the durability indicator once the equipment
// window opened (the worn weapon of the server's equipment load is listed),
// leaves it, and rests it on a button with a text tooltip.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace tool_tip_run_test {
namespace {

TEST(ToolTipRun, TheDurabilityIndicatorListsTheWornWeaponAndAButtonShowsItsText) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedItems items(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        items.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
            items.SendLoads();
            items.Start();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    const std::string rules =
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewScaleMode GameContainer => GameContainer onLoadTooltip clip:tip1 1\n"
        "at SetViewScaleMode GameContainer => GameContainer onLoadTooltip clip:tip2 2\n"
        "at SetViewScaleMode GameContainer => GameContainer onLoadTooltip clip:tip3 3\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "at UILoad(\".gfx\", L\"equip\") => GameContainer onLoadEquip clip:equip\n"
        "at UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
        "when setEquipSelectTab(1) => GameContainer onItemDurabilityMouseOver\n"
        "when SetTooltipComplete() => GameContainer onItemDurabilityMouseOut\n"
        "when RemoveTooltip() => GameContainer onOverButtonToolTip \"Hello\"\n"
        "when tip1.SetInfoToolTip( => quit\n";
    qmtest::WriteFile(root / "UiScript/tooltip.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "tooltip.txt", 3000, 90, port);
    server.Stop();
    const std::string& journal = run.journal;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    qmtest::ExpectInOrder(journal, {"ExternalInterface GameContainer onLoadTooltip(GameContainer/tip1, 1)",
                                    "ExternalInterface GameContainer onLoadTooltip(GameContainer/tip3, 3)",
                                    "equip.setEquipSelectTab(1)",
                                    "tip1.SetItemDurabilityInfo(L\"Equipment durability\", L\"Durability\", "
                                    "L\"Worn Blade + 7\", 3, 80)",
                                    "tip1.SetTooltipBG()", "SetTooltipComplete()", "RemoveTooltip()",
                                    "tip1.SetInfoToolTip(L\"\", L\"Hello\")", "tip1.SetTooltipBG()",
                                    "SetTooltipComplete()"});
}

}  // namespace
}  // namespace tool_tip_run_test
