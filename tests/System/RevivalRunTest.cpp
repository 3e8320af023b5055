// The built client against the loopback server's scripted fight in the
// sample revival maze (maze kind 8), with the player's death on: the server
// brings the demo monster into view, whose AI bites the player; the bites
// take the player's HP to 0 and the server reports the death, after the
// revival information that grants three free revivals. The revival window
// opens; the headless user takes its revival button, which asks the server
// for a free revival (3, 66) kind 3; the server's revival (3, 68) brings the
// player back and closes the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "ScriptedCombat.h"
#include "ScriptedLogin.h"

namespace revival_run_test {

namespace {

TEST(RevivalRun, TheBitesKillThePlayerAndTheWindowsRevivalIsAnswered) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("revival-maze-entry"));
    qmloop::ScriptedCombat::Script fightScript;
    fightScript.playerId = login.GetScript().characters.front().objectId;
    fightScript.playerDies = true;
    fightScript.freeRevivals = 3;
    qmloop::ScriptedCombat fight(server, fightScript);

    std::mutex lock;
    std::vector<std::string> requests;
    auto mazeLoadedAt = std::chrono::steady_clock::time_point::max();
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        fight.OnRequest(frame);
        std::lock_guard<std::mutex> guard(lock);
        requests.push_back(std::to_string(frame.Main()) + "," + std::to_string(frame.Sub()));
        if (frame.Main() == 17 && frame.Sub() == 34)
            mazeLoadedAt = std::min(mazeLoadedAt, std::chrono::steady_clock::now());
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    // The user stands still until the revival window opens, then takes its
    // revival button; the run ends once the window has gone.
    const std::string rules =
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at UILoad(\".gfx\", L\"revival\") => GameContainer onLoadRevival clip:revival\n"
        "when revival.OpenRevivalBox( => GameContainer onRevivalBtnClick 1\n"
        "when revival.RemoveRevivalBox() => quit\n";
    qmtest::WriteFile(root / "UiScript/revival.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    // The monster comes a second after the maze was reported loaded.
    bool spawned = false;
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "revival.txt", 12000, 120, port, [&] {
        std::lock_guard<std::mutex> guard(lock);
        if (!spawned && std::chrono::steady_clock::now() - mazeLoadedAt >= std::chrono::seconds(1)) {
            spawned = true;
            fight.Spawn();
        }
    });
    server.Stop();
    const std::string& log = run.log;
    const std::string& journal = run.journal;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    ASSERT_TRUE(spawned) << run.LogTail();

    // The server: two bites of 60 took the player's 120 HP, the death came
    // after the free revivals, and the window's request was a free revival,
    // answered by the revival.
    std::string lines;
    for (const std::string& line : fight.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"bite 60 hp 60\n", "bite 60 hp 0\n", "free revivals 3\n", "player dies\n",
                                  "revival 3\n", "revive\n"});
    EXPECT_EQ(qmtest::CountOf(lines, "revival "), 1) << lines;
    EXPECT_FALSE(fight.IsPlayerDead());
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "3,66"), 1);
    }

    // The client: the death opened the revival window with its countdown and
    // the free revival; the button sent the request; the revival answer
    // closed the window.
    qmtest::ExpectInOrder(log, {"receive_eSUB_CMD_CHARACTER_REVIVAL_INFO", "receive_eSUB_CMD_CHARACTER_DIE",
                                "receive_eSUB_CMD_CHARACTER_REVIVE"});
    qmtest::ExpectInOrder(journal, {"Invoke GameContainer.UILoad(\".gfx\", L\"revival\")",
                                    "Invoke GameContainer/revival.OpenRevivalBox(",
                                    "ExternalInterface GameContainer onRevivalBtnClick(1)",
                                    "Invoke GameContainer/revival.RemoveRevivalBox()"});
}

}  // namespace

}  // namespace revival_run_test
