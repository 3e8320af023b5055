// The built client against the loopback server's guild script (as --login
// --league): the client's character is the guild's master; the user presses
// the guild key, the window lists the members in id order, the user opens
// the member menu on Kai (position 5), chooses the expulsion and confirms
// it; the server gets the expulsion with Kai's id and its answer rebuilds
// the list without him.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"

namespace guild_window_run_test {

namespace {

// The engine key of the guild window's default key (G).
constexpr int kGuildKey = 71;
constexpr int kKickEntry = 8;  // the member menu's expulsion
constexpr int kGuildMenu = 4;

TEST(GuildWindowRun, TheGuildKeyListsTheMembersAndAnExpulsionRebuildsTheList) {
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
    const std::string key = std::to_string(kGuildKey);
    const std::string kai = std::to_string(setup.kaiId);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueWindow clip:leaguewindow\n"
        "at UILoad(\".gfx\", L\"leaguewindow\") => GameContainer onLoadLeagueMasterPopup clip:leaguemaster\n"
        // The world's loading panel goes and the container takes the input
        // back (the releases of a key not held only mark the steps); the
        // league comes with the play scene's channel request, and the key is
        // pressed two seconds later.
        "when UnloadMovie GUI\\outgamescenechange.gfx => key " + key + " release\n"
        "when SetHandleInput GameContainer false => key " + key + " release\n"
        "when SetHandleInput GameContainer true => key " + key + " release\n"
        "after 2.0 => key " + key + " press\n"
        "after 0.1 => key " + key + " release\n"
        "when leaguewindow.CompleteStaffList => GameContainer onClickLeagueStaffList " + kai + "\n"
        "when IconManager.RightMenuType(4) => GameContainer onRightMenuClick " + std::to_string(kKickEntry) + " " +
            std::to_string(kGuildMenu) + "\n"
        "when L\"Expel Kai from the guild?\" => GameContainer onMessageBoxClick 21032 0\n"
        "when L\"Kai was expelled from the guild.\" => quit\n"
        "after 30.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/guildwindow.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "guildwindow.txt", 6000, 120, port);
    server.Stop();
    std::string serverLines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : league.GetJournal()) serverLines += line + "\n";
    }
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    qmtest::ExpectInOrder(serverLines, {"league: (34, 7) league Lanterns", "league: (34, 15) kick " + kai,
                                        "league: (34, 40) kicked " + kai});

    // The members by ascending id, then the list's end; after the answer
    // the list again without Kai.
    std::vector<std::pair<std::uint32_t, std::string>> members = {
        {setup.ownId, "Own"}, {setup.rinId, "Rin"}, {setup.kaiId, "Kai"}, {setup.mioId, "Mio"}};
    members[0].second.clear();
    for (wchar_t c : setup.ownName) members[0].second.push_back(static_cast<char>(c));
    std::sort(members.begin(), members.end());
    std::vector<std::string> first, second;
    for (const auto& [id, name] : members) {
        first.push_back("leaguewindow.SetStaffList(L\"" + name + "\"");
        if (id != setup.kaiId) second.push_back("leaguewindow.SetStaffList(L\"" + name + "\"");
    }
    first.push_back("leaguewindow.CompleteStaffList");
    const std::size_t listed = qmtest::ExpectInOrder(run.journal, first);
    const std::size_t kicked = run.journal.find("onMessageBoxClick(21032, 0)");
    ASSERT_NE(kicked, std::string::npos) << run.LogTail();
    EXPECT_LT(listed, kicked);
    EXPECT_EQ(qmtest::CountOf(run.journal.substr(0, kicked), "leaguewindow.SetStaffList(L\"Kai\""), 1);
    const std::string after = run.journal.substr(kicked);
    second.push_back("leaguewindow.CompleteStaffList");
    qmtest::ExpectInOrder(after, second);
    EXPECT_EQ(after.find("leaguewindow.SetStaffList(L\"Kai\""), std::string::npos);
}

}  // namespace

}  // namespace guild_window_run_test
