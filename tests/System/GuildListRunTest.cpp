// The built client against the loopback server's guild script outside any
// guild, with the guild list pushed after the world entry: the list opens
// its window (the headless user answers its two load calls), the user looks
// at a guild's information (the information window opens with it), applies
// to it and confirms; the server receives the application and its answer
// marks the guild applied in the list.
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

TEST(GuildListRun, ThePushedListOpensItsWindowAndAnApplicationReachesTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedLeague::Script setup;
    const auto& own = login.GetScript().characters.front();
    setup.ownId = own.objectId;
    setup.ownName = own.base.name;
    setup.startInLeague = false;   // --league-answer no-league
    setup.pushListAtStart = true;  // --league-answer guild-list
    qmloop::ScriptedLeague league(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        league.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at UILoad(\".gfx\", L\"leagueranking\") => GameContainer onLoadLeagueRanking clip:leagueranking\n"
        "at UILoad(\".gfx\", L\"leagueranking\") => GameContainer onLoadLeagueRankingList clip:rankinglist\n"
        "at UILoad(\".gfx\", L\"leagueinformation\") => GameContainer onLoadLeagueInformation "
        "clip:leagueinformation\n"
        "when rankinglist.SetList(L\"Ashford\" => GameContainer onLeagueRankingListinfoClick 73\n"
        "when leagueinformation.SetInfo( => GameContainer onLeagueRankingListSupportClick 73\n"
        "when OpenMessageBox( => GameContainer onMessageBoxClick 21023 0\n"
        "when rankinglist.SetList(L\"Ashford\" => quit\n");
    qmtest::WriteFile(root / "UiScript/guildlist.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "guildlist.txt", 3000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = league.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"league: (34, 3) three guilds, unasked",
                                  "league: (34, 5) application to 73 by " + std::to_string(setup.ownId),
                                  "league: (34, 35) application to 73 taken"});
    EXPECT_EQ(lines.find("(34, 7)"), std::string::npos) << "no guild of its own";

    const std::string list = "Invoke GameContainer/rankinglist.SetList(";
    // The rows in the server's order with their member counts, the apply
    // button on; the information window with the clicked guild; the
    // question naming it; after the answer the row's apply button off.
    const std::string ashford = list + "L\"Ashford\", L\"\", L\"Tovin\", L\"\", L\"7/";
    qmtest::ExpectInOrder(run.journal,
                          {list + "L\"Oakhall\", L\"\", L\"Brann\", L\"\", L\"12/",
                           list + "L\"Elmgate\", L\"\", L\"Sefa\", L\"\", L\"20/", ashford, "73, true)",
                           "ExternalInterface GameContainer onLeagueRankingListinfoClick(73)",
                           "Invoke GameContainer/leagueinformation.SetInfo(L\"Ashford\", L\"Tovin\"",
                           "ExternalInterface GameContainer onLeagueRankingListSupportClick(73)",
                           "OpenMessageBox(L\"Notice\", L\"Apply to join Ashford?\", 21023",
                           "ExternalInterface GameContainer onMessageBoxClick(21023, 0)", ashford, "73, false)"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);

}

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


// The hand-over inside the guild: the client's character masters "Lanterns"
// with Rin, Kai and Mio. The headless user opens the hand-over window (its
// member list is a clip inside the window's clip), picks Rin; the
// management window opens on the confirmation page naming Rin, its button
// sends the hand-over, and the server's answer closes the window.
TEST(GuildListRun, HandingTheGuildOverPicksAMemberConfirmsAndTheAnswerClosesTheWindow) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedLeague::Script setup;
    const auto& own = login.GetScript().characters.front();
    setup.ownId = own.objectId;
    setup.ownName = own.base.name;
    qmloop::ScriptedLeague league(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        league.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    // The window's list holds more rows than there are candidates, as the
    // movie's own does.
    const std::string page = "leaguemanagement.SetType(";
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at UILoad(\".gfx\", L\"leagueentrust\") => member GameContainer clip:leagueentrust/MemberList rowCount 8\n"
        "at UILoad(\".gfx\", L\"leagueentrust\") => GameContainer onLoadLeagueEntrust clip:leagueentrust\n"
        "at UILoad(\".gfx\", L\"leaguemanagement\") => GameContainer onLoadLeagueManagement clip:leaguemanagement\n"
        // The window once the league information is in: eight seconds after
        // the world entry (the arena state set stands for a step that waits).
        "when UnloadMovie GUI\\outgamescenechange.gfx => set arenamatching 0\n"
        "after 8.0 => window 77\n"
        "when MemberList.validateNow() => GameContainer onClickLeagueEntrustConfirm \"Rin\"\n"
        "when " + page + "8) => GameContainer onClickLeagueManagementBtn 7\n"
        "when , 21013, L => GameContainer onMessageBoxClick 21013 0\n"
        "after 1.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/guildentrust.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "guildentrust.txt", 3000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = league.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"league: (34, 7) league Lanterns",
                                  "league: (34, 10) hand-over to " + std::to_string(setup.rinId) + " Rin",
                                  "league: (34, 73) handed over to Rin"});
    EXPECT_EQ(qmtest::CountOf(lines, "(34, 10)"), 1) << lines;

    const std::string entrust = "GameContainer/leagueentrust";
    const std::string window = "Invoke GameContainer/leaguemanagement.";
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke " + entrust + ".onToggleUI()",
                           "SetMember " + entrust + "/MemberList.dataProvider",
                           "SetMember " + entrust + "/MemberList.rowCount = 3",
                           "Invoke " + entrust + "/MemberList.validateNow()",
                           "ExternalInterface GameContainer onClickLeagueEntrustConfirm(L\"Rin\")",
                           // The confirmation page names the old and the new master.
                           window + "onToggleUI()", window + "SetEntrustLeagueMessage(", "L\"Rin\"",
                           window + "SetType(8)",
                           "ExternalInterface GameContainer onClickLeagueManagementBtn(7)",
                           "handed the guild over to", ", 21013",
                           window + "onToggleUI()"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace guild_list_run_test
