// The built client on the in-game panel's icon protocol against the loopback
// server's scripted login, items and skill answers, driven by the sample
// icons user script: a potion stack picked up in the inventory and dropped
// on the quick-slot bar's first item slot highlights the drop targets, asks
// the server for the bar's item slots and, with the answer, shows the potion
// on that slot; a second pick-up is ended with Escape.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "ScriptedSkills.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace icon_protocol_run_test {

namespace {

TEST(IconProtocolRun, APotionDroppedOnTheBarIsAskedForAndShownAndEscapeEndsTheNextDrag) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedItems::Script script;
    script.potion = 5201;  // the sample's potion, of the bar's item kind
    script.sword = 5202;
    qmloop::ScriptedItems items(server, script);
    qmloop::ScriptedSkills skills(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)skills.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) items.SendLoads();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/icons-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/icons.txt")));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "icons-run.txt", 4000, 90, port);
    server.Stop();
    const std::string& journal = run.journal;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the bar's item slots with the potion first, answered.
    std::vector<std::string> served;
    for (const std::string& line : skills.GetJournal())
        if (line.find("(8, 40)") != std::string::npos) served.push_back(line);
    EXPECT_EQ(served, (std::vector<std::string>{"client (8, 40) item slots 5201 0 0 0", "sent (8, 40) item slots 5201 0 0 0"}));
    // The client: the parts bound, the pick-up's selection and highlight of
    // the potion's kind, the drop's clear, the answer's icon on slot 41, the
    // second pick-up and its end by Escape.
    qmtest::ExpectInOrder(journal, {"onLoadIconManager(", "onLoadHotkey(", "onLoadInven(", "inventory.onToggleUI()",
                                    "DragIcon(0, 2)", "IconManager.OnSelectSlot(true, 0, 2, 0)",
                                    "IconManager.DragAbleEff(200)", "MoveIcon(0, 2, 4, 41)",
                                    "IconManager.ClearDragAbleEff()",
                                    "hotkey.HotKeyInit(41, L\"Icon/Item/Potion.png\")", "DragIcon(0, 0)",
                                    "IconManager.OnSelectSlot(true, 0, 0, 0)", "IconManager.SetClearIcon()"});
}

}  // namespace

}  // namespace icon_protocol_run_test
