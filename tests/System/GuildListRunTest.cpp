// The built client against the loopback server's guild script outside any
// guild: the founding at the NPC. (The pushed guild list with its
// application and the hand-over are the scenarios league-guild-list and
// league-hand-over.)
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"

namespace guild_list_run_test {

namespace {

// Founding outside any guild: once the NPC beside the player has its name
// plate, the headless user uses the NPC's founding function as the talk
// window's guild button would; the window opens on its first page, the user
// goes on, types a name and checks it (the server answers it free), confirms
// the free name and founds; the server takes the name check, then the
// founding, and its answer's box closes the window.
TEST(GuildListRun, FoundingAtTheNpcChecksTheNameAndFoundsTheGuild) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script loginSetup;
    loginSetup.money = 250000;  // founding asks for 100,000
    // The NPC where the player is moved to: a window opened with an NPC
    // closes once the player is away from it.
    loginSetup.npcPosition[0] = loginSetup.parkedTarget[0];
    loginSetup.npcPosition[1] = loginSetup.parkedTarget[1];
    qmloop::ScriptedLogin login(server, loginSetup);
    qmloop::ScriptedLeague::Script setup;
    const auto& own = login.GetScript().characters.front();
    ASSERT_GE(own.level, 20) << "founding asks for level 20";
    setup.ownId = own.objectId;
    setup.ownName = own.base.name;
    setup.startInLeague = false;  // --league-answer no-league
    qmloop::ScriptedLeague league(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        league.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string page = "leaguemanagement.SetType(";
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at UILoad(\".gfx\", L\"leaguemanagement\") => GameContainer onLoadLeagueManagement clip:leaguemanagement\n"
        "when HeadUpStat.SetHeadUpDisplayID(" + std::to_string(loginSetup.npcId) + ") => npc league 1\n"
        "when " + page + "0) => GameContainer onClickLeagueManagementBtn 0\n"
        "when " + page + "1) => GameContainer onClickLeagueNameCheckBtn \"Quill\"\n"
        "when , 21002, L => GameContainer onMessageBoxClick 21002 0\n"
        "when onMessageBoxClick(21002, 0) => GameContainer onClickLeagueManagementBtn 1 \"Quill\"\n"
        "when " + page + "2) => GameContainer onClickLeagueManagementBtn 2\n"
        "when , 21005, L => GameContainer onMessageBoxClick 21005 0\n"
        "after 1.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/guildfound.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "guildfound.txt", 3000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = league.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"league: (34, 33) name check Quill", "league: (34, 33) the name is free",
                                  "league: (34, 1) founding Quill at NPC", "league: (34, 1) founded Quill"});

    const std::string window = "Invoke GameContainer/leaguemanagement.";
    qmtest::ExpectInOrder(run.journal,
                          {window + "onToggleUI()", window + "SetType(0)",
                           "ExternalInterface GameContainer onClickLeagueManagementBtn(0)", window + "SetType(1)",
                           "OpenMessageBox(L\"Notice\", L\"The name Quill is free.\", 21002",
                           "ExternalInterface GameContainer onClickLeagueManagementBtn(1, L\"Quill\")",
                           window + "SetType(2)", "ExternalInterface GameContainer onClickLeagueManagementBtn(2)",
                           "OpenMessageBox(L\"Notice\", L\"The guild [Quill] is founded.\", 21005",
                           window + "onToggleUI()"});
    EXPECT_EQ(run.journal.find("21037"), std::string::npos) << "the free name was confirmed";
}

}  // namespace

}  // namespace guild_list_run_test
