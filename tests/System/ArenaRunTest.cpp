// The built client against the loopback server's arena answers: the quick
// menu's arena button opens the arena window with both tabs, the user asks
// for the arena content's matching and confirms; the server accepts it, the
// auto-matching window counts, the match of four closes it, loads the score
// board and the kill alarm and enters the arena maze; there the battle's
// scores reach the board and the rival's kill the alarm (his name masked);
// once the result box is answered the result window shows the ranking, and
// closing it with its window key sends the leave request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedArena.h"
#include "ScriptedLogin.h"

namespace arena_run_test {

namespace {

TEST(ArenaRun, TheArenaContentIsMatchedAndItsBattleEndsInTheResultWindow) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script script;
    qmloop::ScriptedArena::PrepareLogin(script);
    qmloop::ScriptedLogin login(server, script);
    const STCharInfo& own = login.GetScript().characters.front();
    qmloop::ScriptedArena arena(server, own.objectId, own.base.name,
                                static_cast<std::int64_t>(login.GetScript().serverTime));
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { arena.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/arena-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/arena.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "arena-run.txt", 9000, 150, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : arena.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"arena: (51, 58) reward count of 1", "arena: (51, 58) count 2 of 5",
                                  "arena: (51, 1) matching 2 4466", "arena: (51, 1) accepted",
                                  "arena: (51, 6) schedule of 1 period", "arena: (51, 5) match 20021 of 4",
                                  "arena: (17, 68) into the arena maze 20712", "arena: (4, 17) Zed in view",
                                  "arena: (51, 17) scores 10 20", "arena: (3, 65) killed by Zed",
                                  "arena: (51, 19) result of 2", "arena: (17, 35) leave flag 0"});
    // The schedule and the maze match went through the client's handlers.
    qmtest::ExpectInOrder(run.log, {"receive_eSUB_CMD_MODE_MAZE_TIME_INFO", "receive_eSUB_CMD_MODE_MAZE_MATCHING_COMPLETE",
                                    "world 20712 ready, in maze 1", "receive_eSUB_CMD_CHARACTER_DIE"});

    const std::string window = "Invoke GameContainer/battlearena.";
    const std::string matching = "Invoke GameContainer/battleautomatching.";
    qmtest::ExpectInOrder(
        run.journal,
        {"ExternalInterface GameContainer onClickQuickMenu(90)", window + "InitTab(1, 2)",
         window + "SetBattleArenaList(", window + "SetBattleArenaList(",
         "ExternalInterface GameContainer onClickBattleMatch(2)",
         "ExternalInterface GameContainer onMessageBoxClick(29100, 0)", matching + "SetMatchingState(1, ",
         matching + "SetMatchingTime(L\"00:01\")", matching + "SetMatchingState(3, ",
         "Invoke GameContainer.UILoad(\".gfx\", L\"battlescoreboard\")",
         "Invoke GameContainer.UILoad(\".gfx\", L\"battlekillalarm\")",
         "Invoke GameContainer/battlescoreboard.SetBattleScore(0, 1, 0, L\"Aldra\", 10, false)",
         "Invoke GameContainer/battlescoreboard.SetBattleScore(1, 1, 0, L\"**e******\", 20, false)",
         "Invoke GameContainer/battlekillalarm.AddKillAlarm(L\"**e******\", 2, L\"Aldra\", 1)",
         "ExternalInterface GameContainer onMessageBoxClick(29111, 0)",
         "Invoke GameContainer/battlearenaresult.SetRankInfo(",
         "Invoke GameContainer.OpenMessageBox(L\"Notice\", L\"Leaving the arena.\", 29105"});
    EXPECT_NE(run.journal.find("sNick: L\"**e******\""), std::string::npos) << "the rival's name is masked";
}

}  // namespace

}  // namespace arena_run_test
