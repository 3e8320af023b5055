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

}  // namespace
