// The built client against the loopback server's arena answers: the quick
// menu's arena button opens the arena window with both tabs, the user asks
// for the arena content's matching and confirms; the server accepts it, the
// auto-matching window counts, the match closes it and loads the score board
// and the kill alarm; the battle's scores reach the board, and once the
// result box is answered the result window shows the ranking.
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
    qmloop::ScriptedArena arena(server, own.objectId, own.base.name);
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
                                  "arena: (51, 5) match 20021", "arena: (51, 17) scores 10 20",
                                  "arena: (51, 19) result of 2"});

    const std::string window = "Invoke GameContainer/battlearena.";
    const std::string matching = "Invoke GameContainer/battleautomatching.";
    qmtest::ExpectInOrder(
        run.journal,
        {"ExternalInterface GameContainer onClickQuickMenu(90)", window + "InitTab(1, 2)",
         window + "SetBattleArenaList(", window + "SetBattleArenaList(",
         "ExternalInterface GameContainer onClickBattleMatch(2)",
         "ExternalInterface GameContainer onMessageBoxClick(29100, 0)", matching + "SetMatchingState(1, ",
         matching + "SetMatchingTime(L\"00:01\")", "Invoke GameContainer.UILoad(\".gfx\", L\"battlescoreboard\")",
         "Invoke GameContainer.UILoad(\".gfx\", L\"battlekillalarm\")",
         "Invoke GameContainer/battlescoreboard.SetBattleScore(",
         "ExternalInterface GameContainer onMessageBoxClick(29111, 0)",
         "Invoke GameContainer/battlearenaresult.SetRankInfo("});
    EXPECT_NE(run.journal.find("sNick: L\"**e******\""), std::string::npos) << "the rival's name is masked";
}

}  // namespace

}  // namespace arena_run_test
