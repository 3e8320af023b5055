// The built client against the loopback server's guild script, the client's
// character the master: the headless user opens the guild window once the
// league and its applications are in, applies a new notice and confirms it;
// the server takes (34, 41) and its answer puts the new text into the page.
// The applicant button opens the applicants window with both applications;
// accepting one and confirming sends (34, 24); the server's deletion and the
// new member's arrival take the row away and add the member to the guild
// window's list. With the accept refused by an error reply, the buttons work
// again and the second accept goes out.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCharacterInfo.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"

namespace guild_officer_run_test {

namespace {

struct OfficerRun {
    qmtest::OnlineRunResult run;
    std::string serverLines;
    qmloop::ScriptedLeague::Script setup;
};

// The run with the user's steps between opening the applicants window and
// the new member's row.
OfficerRun RunOfficer(bool acceptError, const std::string& acceptSteps) {
    OfficerRun out;
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedLeague::Script& setup = out.setup;
    const auto& own = login.GetScript().characters.front();
    setup.ownId = own.objectId;
    setup.ownName = own.base.name;
    setup.acceptError = acceptError;  // --league-answer accept-error
    qmloop::ScriptedLeague league(server, setup);
    qmloop::ScriptedCharacterInfo info(server, qmloop::ScriptedCharacterInfo::Script{});
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        league.OnRequest(frame);
        info.OnRequest(frame);
    });
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    // The window opens at the world entry; the new-applicant mark shows once
    // the league and an application are in (on its opening or on the
    // application), and the window is opened again to show the league.
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueWindow clip:leaguewindow\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueMasterPopup clip:leaguemaster\n"
        "at UILoad(\".gfx\", L\"leaguesupport\") => GameContainer onLoadLeagueSupport clip:leaguesupport\n"
        "when UnloadMovie GUI\\outgamescenechange.gfx => window 55\n"
        "when leaguewindow.SetNewImageVisible(true) => window 55\n"
        "when leaguemaster.SetLeagueMasterPopupVisible(false) => window 55\n"
        "when leaguewindow.SetLeagueNotic(L\"Raid at nine.\") => GameContainer onClickLeagueWindowNoticeApplyBtn "
        "\"Muster at ten.\"\n"
        "when , 21017, L => GameContainer onMessageBoxClick 21017 0\n"
        "when leaguewindow.SetLeagueNotic(L\"Muster at ten.\") => GameContainer onClickLeagueWindowApplistBtn\n"
        "when leaguesupport.SetList(L\"Tova\" => GameContainer onClickLeagueSupportConfirmBtn " +
            std::to_string(setup.wrenId) + "\n" + acceptSteps +
            "when leaguewindow.SetStaffList(L\"Wren\" => quit\n");
    qmtest::WriteFile(root / "UiScript/guildofficer.txt", rules);
    out.run = qmtest::RunOnlineClient(root, "guildofficer.txt", 4000, 120, port);
    server.Stop();
    std::lock_guard<std::mutex> guard(lock);
    for (const std::string& line : league.GetJournal()) out.serverLines += line + "\n";
    return out;
}

TEST(GuildOfficerRun, TheNoticeRoundTripAndAnAcceptedApplicantBecomesAMember) {
    const OfficerRun r = RunOfficer(false, "when , 21026, L => GameContainer onMessageBoxClick 21026 0\n");
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    const std::string wren = std::to_string(r.setup.wrenId);
    qmtest::ExpectInOrder(r.serverLines, {"league: (34, 7) league Lanterns", "league: (34, 36) applicant " + wren,
                                          "league: (34, 41) notice Muster at ten.",
                                          "league: (34, 41) the notice changed",
                                          "league: (34, 24) accept " + wren + " Wren",
                                          "league: (34, 38) applicant " + wren + " deleted",
                                          "league: (34, 23) Wren joined"});
    const std::string rows = "Invoke GameContainer/leaguesupport.SetList(";
    qmtest::ExpectInOrder(r.run.journal,
                          {"ExternalInterface GameContainer onClickLeagueWindowNoticeApplyBtn(L\"Muster at ten.\")",
                           "ExternalInterface GameContainer onMessageBoxClick(21017, 0)",
                           "Invoke GameContainer/leaguewindow.SetLeagueNotic(L\"Muster at ten.\")",
                           "ExternalInterface GameContainer onClickLeagueWindowApplistBtn()",
                           rows + "L\"Wren\", L\"60\"", rows + "L\"Tova\", L\"33\"",
                           "ExternalInterface GameContainer onClickLeagueSupportConfirmBtn(" + wren + ")",
                           "OpenMessageBox(L\"Notice\", L\"Accept Wren into the guild?\", 21026",
                           "ExternalInterface GameContainer onMessageBoxClick(21026, 0)",
                           "Invoke GameContainer/leaguesupport.SetListClear()", rows + "L\"Tova\"",
                           "Invoke GameContainer/leaguewindow.SetStaffList(L\"Wren\""});
    // After the deletion the list holds Tova alone.
    const std::size_t lastClear = r.run.journal.rfind("leaguesupport.SetListClear()");
    ASSERT_NE(lastClear, std::string::npos);
    EXPECT_EQ(r.run.journal.find(rows + "L\"Wren\"", lastClear), std::string::npos);
    EXPECT_EQ(r.run.log.find("unreadable body"), std::string::npos);
}

TEST(GuildOfficerRun, AnErrorReplyToTheAcceptLetsTheSecondAcceptGoOut) {
    const std::string wren = std::to_string(qmloop::ScriptedLeague::Script{}.wrenId);
    const OfficerRun r = RunOfficer(true,
                                    "when , 21026, L => GameContainer onMessageBoxClick 21026 0\n"
                                    "when , 21027, L => GameContainer onClickLeagueSupportConfirmBtn " + wren + "\n"
                                    "when , 21026, L => GameContainer onMessageBoxClick 21026 0\n");
    EXPECT_EQ(r.run.exitCode, 0) << r.run.LogTail();
    qmtest::ExpectInOrder(r.serverLines, {"league: (34, 24) accept " + wren + " Wren",
                                          "league: (34, 24) refused with an error reply 21027",
                                          "league: (34, 24) accept " + wren + " Wren",
                                          "league: (34, 38) applicant " + wren + " deleted",
                                          "league: (34, 23) Wren joined"});
    qmtest::ExpectInOrder(r.run.journal, {"OpenMessageBox(L\"Notice\", L\"The application could not be accepted.\", 21027",
                                          "ExternalInterface GameContainer onClickLeagueSupportConfirmBtn(" + wren + ")",
                                          "ExternalInterface GameContainer onMessageBoxClick(21026, 0)",
                                          "Invoke GameContainer/leaguewindow.SetStaffList(L\"Wren\""});
}

}  // namespace

}  // namespace guild_officer_run_test
