// The built client against the loopback server's guild script started outside
// any guild with an invitation (as --login --league --league-answer
// invitation): the user accepts the invitation box, the server's league
// information makes the client a member (announced in the chat), the guild
// key opens the guild window, and the league inventory asked for as its
// window does opens that window with the two items; the costume's tooltip
// shows the brooch that came with them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"

namespace guild_invitation_run_test {

namespace {

// The engine key of the guild window's default key (G).
constexpr int kGuildKey = 71;

TEST(GuildInvitationRun, AcceptingTheInvitationJoinsTheGuildAndItsWindowsOpen) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedLeague::Script setup;
    const auto& own = login.GetScript().characters.front();
    setup.ownId = own.objectId;
    setup.ownName = own.base.name;
    setup.startInLeague = false;  // --league-answer invitation
    setup.inviteAtStart = true;
    qmloop::ScriptedLeague league(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        league.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string key = std::to_string(kGuildKey);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewScaleMode GameContainer => GameContainer onLoadTooltip clip:tip1 1\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueWindow clip:leaguewindow\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueMasterPopup clip:leaguemaster\n"
        "at UILoad(\".gfx\", L\"leagueinven\") => GameContainer onLoadLeagueInven clip:leagueinven\n"
        "when L\"Maya invites you to the guild Loopers.\" => GameContainer onMessageBoxClick 21020 0\n"
        "when Loopers: welcome back to the guild. => key " + key + " press\n"
        "after 0.1 => key " + key + " release\n"
        // The league inventory's refresh button: no contents came yet, so
        // it asks at once.
        "after 1.0 => GameContainer onRefreshLeagueInven\n"
        // The pointer over the costume in the first slot: its tooltip shows
        // the brooch in its socket.
        "when nType: 76, nIndex: 5, bShow: true => GameContainer onOverSlot 76 0\n"
        "when SetFashionBroachSlot( => quit\n"
        "after 30.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/guildinvitation.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "guildinvitation.txt", 12000, 200, port);
    server.Stop();
    std::string serverLines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : league.GetJournal()) serverLines += line + "\n";
    }
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    // The acceptance carries Maya's id, the own id, the returned name and the
    // invitation's value; the league and the own mark follow it.
    qmtest::ExpectInOrder(serverLines,
                          {"league: (34, 19) invitation from Maya 91001 to Loopers",
                           "league: (34, 20) accept inviter 91001 invitee " + std::to_string(setup.ownId) +
                               " name maya01 value 7",
                           "league: (34, 7) league Loopers", "league: (34, 68) the client's league mark",
                           "league: (34, 86) the league inventory"});
    EXPECT_NE(run.log.find("SetMyLeagueInfo MyLeague SkillInfo"), std::string::npos) << run.LogTail();
    // The members in id order, the own character's row after Maya's.
    qmtest::ExpectInOrder(run.journal, {"onMessageBoxClick(21020, 0)", "Loopers: welcome back to the guild.",
                                        "UILoad(\".gfx\", L\"leaguewindow\")", "leaguewindow.SetStaffList(L\"Maya\"",
                                        "leaguewindow.CompleteStaffList", "UILoad(\".gfx\", L\"leagueinven\")",
                                        "nType: 76, nIndex: 0, bShow: true", "nType: 76, nIndex: 5, bShow: true"});
    EXPECT_EQ(qmtest::CountOf(run.journal, "OpenMessageBox(L\"Notice\", L\"Maya invites you"), 1);
    // The brooch the league inventory's answer carried for the costume is the
    // one its tooltip names.
    const std::size_t slots = run.journal.find("tip1.SetFashionBroachSlot(");
    ASSERT_NE(slots, std::string::npos) << run.LogTail();
    const std::string line = run.journal.substr(slots, run.journal.find('\n', slots) - slots);
    EXPECT_NE(line.find("L\"Star Brooch\""), std::string::npos) << line;
}

}  // namespace

}  // namespace guild_invitation_run_test
