// The built client against the loopback server's login and item stores: the
// equipment window opens on its key (P) with the gear tab and draws its
// appearance list beside the preview.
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

namespace equipment_run_test {

namespace {

TEST(EquipmentRun, TheKeyOpensTheWindowWithItsAppearanceList) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedItems items(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        items.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) items.SendLoads();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    UseLoopbackLogin(root.path(), port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at UILoad(\".gfx\", L\"equip\") => GameContainer onLoadEquip clip:equip\n"
        "at UILoad(\".gfx\", L\"inventory\") => GameContainer onLoadInven clip:inventory\n"
        "when UnloadMovie GUI\\LoadingContainer.gfx => key 80 press\n"
        "after 0.1 => key 80 release\n"
        "after 1.5 => quit\n");
    qmtest::WriteFile(root / "UiScript/equipment.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "equipment.txt", 4000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    qmtest::ExpectInOrder(run.journal, {"equip.onToggleUI()", "equip.setEquipSelectTab(1)",
                                        "equip.ClearFashionList()", "equip.AddFashionCategory(0, ",
                                        "equip.AddFashionCategory(3, ", "equip.ResetItemSelected()"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace equipment_run_test
