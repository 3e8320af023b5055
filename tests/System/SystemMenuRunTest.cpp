// The built client's system menu against the loopback server's return to
// the lobby (as `--login --lobby` run it). The headless user presses Escape
// in the district, answers the menu's load, picks the lobby entry and
// confirms the count-down box: the server reads the server change (3, 96)
// with the player's id, the account and 1, and its answer brings the client back to
// the character selection through the loading scene.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLobby.h"
#include "ScriptedLogin.h"

namespace system_menu_run_test {

namespace {

// The engine key of Escape.
constexpr int kSystemMenuEscapeKey = 27;
// The lobby entry in the district: web page, coupon, options, help, escape,
// lobby, quit, close.
constexpr int kSystemMenuLobbyEntry = 5;

TEST(SystemMenuRun, TheLobbyEntryGoesBackToTheCharacterSelection) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedLobby lobby(server);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)lobby.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string key = std::to_string(kSystemMenuEscapeKey);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n" +
            qmtest::WhenInDistrict("key " + key + " press") + "after 0.1 => key " + key + " release\n" +
            "at UILoad(\".gfx\", L\"systemmenu\") => GameContainer onSystemMenu clip:systemmenu\n"
            "when systemmenu.SetMenuIcon( => GameContainer onClickSystemMenuEvent " +
            std::to_string(kSystemMenuLobbyEntry) + "\n" +
            "when , 48998, L => GameContainer onMessageBoxClick 48998 0\n"
            "after 6.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/systemmenu.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "systemmenu.txt", 40000, 120, port);
    const int accepted = server.GetAcceptCount();
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    std::string requests;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : lobby.GetJournal()) lines += line + "\n";
    }
    for (const std::string& line : login.GetJournal()) requests += line + "\n";
    // The answer's address brings the client back on a new connection, on
    // which it asks for the character list again.
    EXPECT_GE(accepted, 2) << requests;
    qmtest::ExpectInOrder(requests, {"(3, 17)", "(3, 96)", "(3, 17)"});
    const std::uint32_t me = login.GetScript().characters.front().objectId;
    // The menu's record holds 0 as its second value; the request builder
    // puts the account number there.
    const std::string account = std::to_string(login.GetScript().accountNumber);
    qmtest::ExpectInOrder(lines, {"lobby: (3, 96) server change " + std::to_string(me) + " " + account + " 1",
                                  "lobby: (3, 96) back to the character selection"});
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer.UILoad(\".gfx\", L\"systemmenu\")",
                           "Invoke GameContainer/systemmenu.SetText(L\"System menu\", L\"Home page\", L\"Coupon\", "
                           "L\"Options\", L\"Help\", L\"Escape\", L\"Character selection\", L\"Quit the game\", "
                           "L\"Close\")",
                           "Invoke GameContainer/systemmenu.SetMenuIcon(15, 1, 2, 3, 7, 4, 11, 12)",
                           "ExternalInterface GameContainer onClickSystemMenuEvent(5)",
                           "Back to the character selection in 10 s.",
                           "ExternalInterface GameContainer onMessageBoxClick(48998, 0)"});
    qmtest::ExpectInOrder(run.log, {"receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY : Result(1)",
                                    "SceneManager: changed to scene 'LoadingScene'",
                                    "SceneManager: changed to scene 'LoginScene'"});
}

}  // namespace

}  // namespace system_menu_run_test
