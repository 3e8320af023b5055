// The built client in the sample maze against the loopback server's scripted
// login (maze entry) and maze run: once the client reports the maze loaded,
// the server opens the gate, reports sectors, enables portals, sends the
// notices and timers, clears the boss sector, runs the script-function box
// and the interactions, warps the players inside the sector, sends the
// reward with the result members and starts the directing box three times.
// The maze's scene script prints each call it gets.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedMaze.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace maze_progress_run_test {

namespace {

std::size_t CountMazeRunText(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(MazeProgressRun, TheServerDrivesTheSampleMazeAndItsScript) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedMaze::Script setup;
    setup.playerId = login.GetScript().characters.front().objectId;
    // The result round: the keys, the reward's offer and the exit gate, so
    // that the maze's end opens the result window.
    setup.resultRound = true;
    qmloop::ScriptedMaze maze(server, setup);
    // The client reports the maze loaded (17, 34) from its loading screen;
    // the play scene's start afterwards resets the maze's end, so the
    // server's run waits for the scene's first-start request (3, 64).
    std::mutex lock;
    bool loaded = false, started = false;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 17 && frame.Sub() == 34) loaded = true;
        if (loaded && !started && frame.Main() == 3 && frame.Sub() == 64) started = maze.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    // The sample script without its quit on entering the world.
    std::string rules = qmtest::LoginRulesWithoutQuit(root, "");
    // The in-game container and the chat window bound as the demo's user
    // binds them, so that the panel's calls reach the movie journal.
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
             "every UILoad(\".gfx\", L\"casualraidtimer\") => GameContainer onLoadCasualraidTimer clip:CasualraidTimer\n"
             "every UILoad(\".gfx\", L\"result\") => GameContainer onLoadResult clip:MazeResultThis\n";
    qmtest::WriteFile(root / "UiScript/run.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/run.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=6000"},
        {"IP:127.0.0.1", "PORT:" + port});
    auto doneAt = std::chrono::steady_clock::time_point::max();
    bool stopped = false;
    // The directing box goes three times, 1.5 s apart; the client is ended
    // (SIGTERM: the normal shutdown) 2 s after the last.
    const int exitCode = qmtest::WaitClientFor(process, 90, [&] {
        maze.Tick();
        if (maze.GetDirectingSent() == setup.directingStarts && doneAt == std::chrono::steady_clock::time_point::max())
            doneAt = std::chrono::steady_clock::now();
        if (!stopped && std::chrono::steady_clock::now() - doneAt >= std::chrono::seconds(2)) {
            stopped = true;
            kill(process.pid, SIGTERM);
        }
    });
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0) << log;
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_TRUE(started) << log;
    }

    // The scene script heard the server in its order.
    const std::vector<std::string> inOrder = {
        "Lua>> OnEnterAgain(false)",
        "Lua>> OnGateOpenFromServer(60)",
        "Lua>> OnSectorClearInfoFromServer(1201)",
        "Lua>> OnPortalEnableFromServer(30)",
        "Lua>> OnPortalEnableFromServer(31)",
        "Lua>> OnDefenceMode(1)",
        "Lua>> OnDefenceMode(2)",
        "Lua>> OnSectorClearFromServer(1201)",
        "EndMazeProcess1: BossSector Clear.",
        "Lua>> OnMazeBox(1111, 5)",
        "receive_eSUB_CMD_MAZE_LUA_FUNCTION_RES Call --> Result(1), FunctionName(OnMazeBox)",
        "Lua>> OnInteractionEnable(90, true)",
        // The lever's run: its row's function.
        "Lua>> OnLeverRun(90)",
        "receive_eSUB_CMD_MAZE_INTERACTION_RUN",
        "receive_eSUB_CMD_WARP_IN_SECTOR",
        // The own player set down at the warp position.
        "Location Posision value is 0.00,-1800.00,",
        "EndMazeProcess2: receive mazeReward ",
        "receive_eSUB_CMD_MAZE_CLEAR_INFO",
    };
    std::size_t from = 0;
    for (const std::string& text : inOrder) {
        const std::size_t found = log.find(text, from);
        ASSERT_NE(found, std::string::npos) << "missing after position " << from << ": " << text << "\n" << log;
        from = found + text.size();
    }
    // The loop count of 2: the cut played twice, the third start found none left.
    EXPECT_EQ(CountMazeRunText(log, "cutscene start Maze_1_Gate"), 2u) << log;
    // The notices and the result window on the movies.
    for (const char* call : {"SetNotics", "SetTutorialNotics", "SetUpdateUnityPoint(3, 7)"})
        EXPECT_NE(journal.find(call), std::string::npos) << call << "\n" << journal;
    // The raid timer from the notices.
    qmtest::ExpectInOrder(journal, {"Invoke GameContainer.UILoad(\".gfx\", L\"casualraidtimer\")",
                                    "ExternalInterface GameContainer onLoadCasualraidTimer",
                                    "Invoke GameContainer/CasualraidTimer.SetTimer("});
    // The maze's end: the result window with the reward's clear time, the
    // member row of the result members and the offer.
    const std::string result = "Invoke GameContainer/MazeResultThis.";
    qmtest::ExpectInOrder(journal, {"ExternalInterface GameContainer onLoadResult", result + "SetText(",
                                    result + "SetConsiderationItem(", result + "SetScore(", result + "SetPartyRank(0, "});
    EXPECT_EQ(log.find("unreadable body"), std::string::npos) << log;
}

}  // namespace

}  // namespace maze_progress_run_test
