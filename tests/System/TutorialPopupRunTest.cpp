// The built client logged in by the login script against the loopback
// server's scripted login, in the sample district: the district's scene
// script opens the large tutorial pop-up (type 2) when the district has
// loaded and the player stands in it. The pop-up's part sends its titles and
// texts once when it loads, opens with its type, and two mouse-button
// releases and an Escape of the user each turn a page while the pop-up stays
// open.
#include <gtest/gtest.h>

#include <string>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace tutorial_popup_run_test {

namespace {

std::size_t TutorialCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(TutorialPopupRun, TheSceneScriptOpensThePopupAndMouseReleasesPageIt) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    // The sample district's scene script asks for the pop-up itself, once
    // it has placed its demo objects.
    ASSERT_NE(qmtest::ReadFile(root / "Scripts/Scene/District_1.lua").find("OpenPopup(2)"), std::string::npos);

    // The login script without its quit in the world; the container and the
    // play scene's windows bound as in the demo, the pop-up's part answering
    // its load; once the pop-up opens a click, and once the district has
    // loaded again a click and an Escape.
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    rules +=
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
        "every UILoad(\".gfx\", L\"tutorialbigpopup\") => GameContainer onLoadTutorialbigpopup clip:tutorialbigpopup\n"
        "when Invoke GameContainer/tutorialbigpopup.onToggleUI() => mouse 0 press\n"
        "when Invoke GameContainer/tutorialbigpopup.SetType(2) => mouse 0 release\n"
        // The server places the character again at its first play start
        // (the district loads anew): the scene script asks for the open
        // pop-up again, which only sends its type; the next page once the
        // play scene is back.
        "when Invoke GameContainer/tutorialbigpopup.SetType(2) => mouse 0 press\n"
        "when UnloadMovie GUI\\LoadingContainer.gfx => mouse 0 release\n"
        "after 0.3 => key 27 press\n"
        "after 0.1 => key 27 release\n"
        "after 0.5 => quit\n";
    qmtest::WriteFile(root / "UiScript/tutorial.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/tutorial.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=6000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 120);
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    ASSERT_FALSE(journal.empty());

    // The texts, once, when the part has loaded.
    const std::size_t loaded =
        journal.find("ExternalInterface GameContainer onLoadTutorialbigpopup(GameContainer/tutorialbigpopup)");
    ASSERT_NE(loaded, std::string::npos);
    const std::string titles = "Invoke GameContainer/tutorialbigpopup.SetTitle(L\"Moving around\", L\"Moving around\", "
                               "L\"Moving around\", L\"Fighting\", L\"Fighting\", L\"Fighting\", L\"Fighting\")";
    EXPECT_GT(journal.find(titles), loaded);
    EXPECT_EQ(TutorialCount(journal, "tutorialbigpopup.SetTitle("), 1u);
    EXPECT_EQ(TutorialCount(journal, "tutorialbigpopup.SetText("), 1u);
    EXPECT_NE(journal.find("tutorialbigpopup.SetText(L\"Welcome to the harbour town.\", L\"Walk with W, A, S and D.\""),
              std::string::npos);

    // Opened once with its type, then a page per release and for Escape;
    // still open.
    const std::string opened = "Invoke GameContainer/tutorialbigpopup.onToggleUI()";
    const std::size_t open = journal.find(opened);
    ASSERT_NE(open, std::string::npos);
    EXPECT_EQ(TutorialCount(journal, opened), 1u) << "the clicks do not close it";
    const std::size_t type = journal.find("Invoke GameContainer/tutorialbigpopup.SetType(2)", open);
    ASSERT_NE(type, std::string::npos);
    const std::string afterType = journal.substr(type);
    EXPECT_EQ(TutorialCount(afterType, "Invoke GameContainer/tutorialbigpopup.NextPage()"), 3u) << afterType.substr(0, 2000);
    EXPECT_EQ(TutorialCount(journal, "tutorialbigpopup.NextPage()"), 3u) << "no page before it opened";
    // The second asking, in the district loaded again: the type only; a
    // release and Escape page after it.
    const std::size_t again = journal.find("Invoke GameContainer/tutorialbigpopup.SetType(2)", type + 1);
    ASSERT_NE(again, std::string::npos);
    EXPECT_EQ(TutorialCount(journal.substr(again), "tutorialbigpopup.NextPage()"), 2u);
    // Escape was used by the pop-up: the system menu was not asked for.
    EXPECT_EQ(journal.find("L\"systemmenu\""), std::string::npos);
    // In the world of the server's login: the scene script ran in the
    // district the character information led to.
    const std::size_t info = log.find("receive_eSUB_CMD_CHARACTER_INFO_RES");
    ASSERT_NE(info, std::string::npos);
    EXPECT_LT(info, log.find("Lua>> OnStartSceneScript"));
}

}  // namespace

}  // namespace tutorial_popup_run_test
