// The built client against the loopback server's guild script, the client's
// character the master of a level-2 guild with its emblem skill learned and
// enough points and fund for one learn: the headless user opens the guild
// window and its master popup, learns a skill through box 21047 (the server
// takes (34, 83), and on the frame after its answer the popup's and the
// window's skill lists are rebuilt), checks in ((34, 95), box 28715 and
// today's league reward drawn again) and presses the ranking button twice
// within two seconds: one (34, 93) goes out, the ranking shows each time.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"

namespace guild_pages_run_test {

namespace {

struct PagesRun {
    qmtest::OnlineRunResult run;
    std::string serverLines;
};

PagesRun RunPages() {
    PagesRun out;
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
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    // The window's movie hands over its clips with the lists inside them
    // (clips are made on first use); the window opens at the world entry and
    // the popup once the league's emblem is drawn.
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueWindow clip:leaguewindow\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueMasterPopup clip:leaguemaster\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer LeagueStaffListPadPosition "
        "clip:leaguemaster/box1/BasicList clip:leaguemaster/box1/NormalList clip:leaguewindow/LeagueSkill/SkillList "
        "clip:leaguemaster/box2/SymbolList clip:leaguemaster/box2/BackgroundList\n"
        "when UnloadMovie GUI\\outgamescenechange.gfx => window 55\n"
        "when leaguewindow.SetLeagueEmblem( => GameContainer onClickLeagueWindowMasterBtn\n"
        "when leaguemaster.SetLeagueMasterPopupVisible(true) => GameContainer onClickAddLeagueSkill 3\n"
        "when , 21047, L => GameContainer onMessageBoxClick 21047 0\n"
        "when SkillList.validateNow() => GameContainer onClickLeagueAttendanceCheck\n"
        "when , 28715, L => GameContainer onClickLeagueRankingPopup\n"
        "when leaguewindow.SetLeagueRaidRanking( => GameContainer onClickLeagueRankingPopup\n"
        "when leaguewindow.SetLeagueRaidRanking( => GameContainer onMessageBoxClick 28715 0\n"
        "after 1.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/guildpages.txt", rules);
    out.run = qmtest::RunOnlineClient(root, "guildpages.txt", 4000, 120, port);
    server.Stop();
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& line : league.GetJournal()) out.serverLines += line + "\n";
    return out;
}

TEST(GuildPagesRun, LearningCheckingInAndTheRankingRoundTrips) {
    const PagesRun r = RunPages();
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"league: (34, 7) league Lanterns", "league: (34, 83) skill learn 31 learned 0",
                                          "league: (34, 83) skill row 31 learned, points 0, fund 500",
                                          "league: (34, 95) check-in", "league: (34, 95) checked in",
                                          "league: (34, 93) raid ranking asked",
                                          "league: (34, 93) the ranking: own rank 3 of 40"});
    EXPECT_EQ(qmtest::CountOf(r.serverLines, "(34, 93) raid ranking asked"), 1) << r.serverLines;
    const std::string basic = "SetMember GameContainer/leaguemaster/box1/BasicList.dataProvider";
    const std::string normal = "SetMember GameContainer/leaguemaster/box1/NormalList.dataProvider";
    const std::string skills = "SetMember GameContainer/leaguewindow/LeagueSkill/SkillList.dataProvider";
    qmtest::ExpectInOrder(r.run.journal,
                          {"ExternalInterface GameContainer onClickLeagueWindowMasterBtn()", basic, normal,
                           "Invoke GameContainer/leaguemaster.SetLeagueMasterPopupVisible(true)",
                           "ExternalInterface GameContainer onClickAddLeagueSkill(3)",
                           "L\"Learn Guild Haste for 1 points and 1000 gold?\", 21047",
                           "ExternalInterface GameContainer onMessageBoxClick(21047, 0)", basic, normal, skills,
                           "ExternalInterface GameContainer onClickLeagueAttendanceCheck()",
                           "Invoke GameContainer/leaguewindow.SetTodayLeagueAttendanceCheck(",
                           ", 28715, L", "ExternalInterface GameContainer onClickLeagueRankingPopup()",
                           "Invoke GameContainer/leaguewindow.SetVisibleLeagueRaidRanking(true)",
                           "Invoke GameContainer/leaguewindow.SetLeagueRaidRanking(",
                           "ExternalInterface GameContainer onClickLeagueRankingPopup()",
                           "Invoke GameContainer/leaguewindow.SetVisibleLeagueRaidRanking(true)",
                           "Invoke GameContainer/leaguewindow.SetLeagueRaidRanking("});
    // The learned skill is on the window's list and the check-in is done.
    EXPECT_NE(r.run.journal.find("iconpath0: L\"Icon/League/skill_haste.png\""), std::string::npos);
    EXPECT_EQ(r.run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace guild_pages_run_test
