// The built client against the loopback server's tower answers: the armed
// character stands in the district's tower portal (jump type 6), so the
// tower entrance opens on the chapter after the cleared one with its maze
// information, and its enter button sends the chapter's entry request. The
// server moves the client onto the chapter's floor, where the stage HUD
// opens; the floor's reward shows the clear panel, whose button asks for the
// next stage.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedTower.h"

namespace tower_run_test {

namespace {

TEST(TowerRun, ThePortalOpensTheEntranceWhoseEnterButtonAsksForTheNextChapter) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script script;
    // In the tower's portal box of the sample district.
    script.entryPosition[0] = -2400.0f;
    script.entryPosition[1] = 1600.0f;
    script.entryPosition[2] = 100.0f;
    qmloop::ScriptedLogin login(server, script);
    ASSERT_TRUE(login.UseVariation("armed"));
    qmloop::ScriptedTower tower(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        tower.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) tower.SendTowerState();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/tower-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/tower.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "tower-run.txt", 8000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : tower.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"tower: (40, 1) cleared 1 entries 1", "tower: (40, 2) enter chapter 2",
                                  "tower: (17, 68) into the tower maze 20072", "tower: (17, 34) the floor loaded",
                                  "tower: (40, 4) stage reward, clear time 754", "tower: (40, 3) next stage",
                                  "tower: (40, 4) stage reward, clear time 754"});
    EXPECT_EQ(qmtest::CountOf(lines, "(40, 2)"), 1) << lines;
    const std::string entrance = "Invoke GameContainer/ironbarrowenterance.";
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer.UILoad(\".gfx\", L\"ironbarrowenterance\")",
                           entrance + "SetMazeInfo(L\"Infinite Tower\", L\"Enter\", ",
                           entrance + "SetVisible(true)",
                           "ExternalInterface GameContainer onClickInfiniteMazeEnter()"});
    qmtest::ExpectInOrder(run.log, {"world 20072 ready, in maze 1"});
    const std::string hud = "Invoke GameContainer/infinitemaze.";
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer onClickInfiniteMazeEnter()",
                           "Invoke GameContainer.UILoad(\".gfx\", L\"infinitemaze\")",
                           hud + "InfiniteMazeInGameVisible(", hud + "InfiniteMazeClearVisible(",
                           hud + "SetInfiniteMazeClearText(", "ExternalInterface GameContainer onClickInfiniteMazeClearBtn("});
    EXPECT_NE(run.journal.find("L\"1 / 5\", L\"Chapter I\"]"), std::string::npos) << "entries and the cleared chapter";
}

}  // namespace

}  // namespace tower_run_test
