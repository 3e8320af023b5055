// A close test of the player context menu of a player picked in the world,
// against the loopback server's community answers wired in process: the
// login's other player is held still beside the local player (its moves go
// where it entered and its option list's answer is silenced), so that the
// pick finds it. The community window's own road, its menus on the
// recommendations and the friend tree, is the scenario community-menus.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedCommunity.h"
#include "ScriptedLogin.h"

namespace player_pick_menu_test {

namespace {

// The login script's other player (Corvel) stays where it entered, near the
// local player: its walk and leave wait for its option list's answer, which
// is silenced here. The headless user picks it as a click with the menu
// button does; the player context menu opens on the container's icon
// manager, and choosing its friend entry sends the invitation.
TEST(PlayerPickMenu, APickedPlayersMenuSendsTheFriendInvitation) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin::Script loginSetup;
    for (int i = 0; i < 2; ++i) loginSetup.parkedTarget[i] = loginSetup.walkTarget[i] = loginSetup.otherPosition[i];
    qmloop::ScriptedLogin login(server, loginSetup);
    login.SetAnswer(3, 71, [](const qmloop::ReceivedFrame&) { return std::vector<qmloop::Bytes>{}; });
    qmloop::ScriptedCommunity::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.windowSet = true;  // --community
    qmloop::ScriptedCommunity community(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)community.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n"
        "after 3.0 => pick player\n"
        "when IconManager.RightMenuType(0) => GameContainer onRightMenuClick 10002 0\n"
        "after 2.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/playermenu.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "playermenu.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : community.GetJournal()) lines += line + "\n";
    }
    qmtest::ExpectInOrder(lines, {"community: (25, 1) six friends", "community: (25, 17) Corvel",
                                  "(25, 17) invitation sent to Corvel"});
    // The menu's entries in their order (information, friend, whisper,
    // trade, party first), the friend entry enabled for a stranger.
    const std::size_t open = qmtest::ExpectInOrder(
        run.journal, {"Invoke GameContainer/IconManager.RightMenuOpen(", "10001, 10002, 10003, 10004, 10006",
                      "Invoke GameContainer/IconManager.RightMenuType(0)",
                      "ExternalInterface GameContainer onRightMenuClick(10002, 0)"});
    ASSERT_NE(open, std::string::npos);
    EXPECT_NE(run.log.find("pick player " + std::to_string(loginSetup.otherPlayerId)), std::string::npos)
        << run.LogTail();
}

}  // namespace

}  // namespace player_pick_menu_test
