// The built client on the force road against the loopback server's scripted
// login and force with the maze-entry ready check (as `--login --force
// --maze-ready` run it): the headless user accepts Rin's invitation and the
// matching's ready check; Rin, the master, then starts an entry into the
// sample maze and the member is asked with the maze's name. The user's first
// button answers ready (the character wears its weapon); the server's three
// script values reach the sample main script's "OnLuaValue" in order.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedForce.h"
#include "ScriptedLogin.h"

namespace maze_ready_run_test {

namespace {

TEST(MazeReadyRun, TheMemberAnswersTheEntryQuestionReadyAndTheScriptValuesReachTheMainScript) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("armed"));  // the sample weapon in hand
    qmloop::ScriptedForce::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.mazeReady = true;
    qmloop::ScriptedForce force(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)force.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string maze = std::to_string(setup.readyMazeId);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "when OpenMessageBox(L\"Notice\", L\"Rin invites you to a force.\", 60203 => "
        "GameContainer onMessageBoxClick 60203 0\n"
        "when OpenMessageBox(L\"Notice\", L\"Your force is matched. Ready?\", 60259 => "
        "GameContainer onMessageBoxClick 60259 0\n"
        "when OpenMessageBox(L\"Notice\", L\"Enter Lantern Crypt with the force?\", " +
            maze + " => GameContainer onMessageBoxClick " + maze + " 0\n" +
            "after 3.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/mazeready.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "mazeready.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : force.GetJournal()) lines += line + "\n";
    }
    qmtest::ExpectInOrder(lines, {"request (46, 50) ready 1", "sent (17, 75) Rin's ready check for the sample maze",
                                  "request (17, 76) ready " + maze + " 1", "sent (42, 16) three script values"});
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer onMessageBoxClick(" + maze + ", 0)"});
    const std::string userLog = qmtest::ReadFile(root / "UserLog.txt");
    qmtest::ExpectInOrder(userLog, {"OnLuaValue ready", "OnLuaValue steady", "OnLuaValue go"});
}

}  // namespace

}  // namespace maze_ready_run_test
