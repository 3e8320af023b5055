// The built client logged in by the sample script against the scripted
// login, whose character information puts the character in the sample maze
// 20001: the loading scene loads the maze with its navigation mesh, tells
// the server once with (17, 34) and hands over to the play scene in the maze.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

TEST(MazeLoginRun, TheScriptedLoginIntoTheSampleMaze) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin script(server);
    ASSERT_TRUE(script.UseVariation("maze-entry"));
    std::mutex lock;
    std::vector<std::string> requests;
    std::vector<qmloop::Bytes> mazeLoaded;  // the bodies of (17, 34)
    auto mazeLoadedAt = std::chrono::steady_clock::time_point::max();
    script.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        requests.push_back("(" + std::to_string(frame.Main()) + ", " + std::to_string(frame.Sub()) + ")");
        if (frame.Main() == 17 && frame.Sub() == 34) {
            mazeLoaded.push_back(frame.body);
            mazeLoadedAt = std::min(mazeLoadedAt, std::chrono::steady_clock::now());
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    // The sample script without its quit on entering the world.
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    qmtest::WriteFile(root / "UiScript/run.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process =
        qmtest::StartClient(client.path(), root.path(),
                            {"QM_UI_SCRIPT=UiScript/run.txt", "QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=3000"},
                            {"IP:127.0.0.1", "PORT:" + port});
    bool stopped = false;
    // Ended (SIGTERM: the normal shutdown) 2 s after the maze was reported.
    const int exitCode = qmtest::WaitClientFor(process, 60, [&] {
        std::lock_guard<std::mutex> guard(lock);
        if (!stopped && std::chrono::steady_clock::now() - mazeLoadedAt >= std::chrono::seconds(2)) {
            stopped = true;
            kill(process.pid, SIGTERM);
        }
    });
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log;

    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(mazeLoaded.size(), 1u) << log;
    EXPECT_EQ(mazeLoaded.front(), (qmloop::Bytes{17, 34}));
    // No district report on the way into a maze.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "(4, 6)"), 0);
    const std::vector<std::string> inOrder = {
        "receive_eSUB_CMD_CHARACTER_INFO_RES",
        "SceneManager: changed to scene 'LoadingScene'",
        "ChangeMaze>> Scene Index =  20001",
        "(WorldResourceHandler::EnsureLoadWorld) Completed : World/Scenes/Maze_1.vscene",
        "GameWorldManager::_OnMazeLoadedComplete",
        "GameWorldManager>> navigation mesh World\\Navmesh\\Maze_1.hkt loaded",
        "GameWorldManager>> world 20001 ready, in maze 1",
        "GameWorldManager::_OnMazeLoadedComplete>> Done",
        "SceneManager: changed to scene 'PlayScene'",
    };
    std::size_t from = 0;
    for (const std::string& text : inOrder) {
        const std::size_t found = log.find(text, from);
        ASSERT_NE(found, std::string::npos) << "missing after position " << from << ": " << text << "\n" << log;
        from = found + text.size();
    }
    EXPECT_EQ(log.find("could not be loaded"), std::string::npos);
}

}  // namespace
