// The force window over the force road, the character standing at a maze
// entrance (a portal box added to the district where it stands). The road
// itself, the invitation, the acceptance naming Rin and the ready answer, is
// the scenario force-ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedForce.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace force_window_test {

namespace {

void ForceRoadInOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return;
        from = at + part.size();
    }
}

const char* const kPortalBox =
    "  <box type=\"5\" id=\"100\" pos=\"120 80 100\" size=\"900 900 600\" effect=\"0\" jump=\"1\" map=\"0\" "
    "target=\"0\" gui=\"1\" guiId=\"100\" uiString=\"0\"/>\n";

// The force window over the same road, the character standing at a maze
// entrance: the entrance closed once the force is formed opens the force
// window, which rebuilds (one row, Rin's) and follows
// Rin's level change and his going offline on its half-second ticks; the
// matching popup lists both players and its cancel button goes grey when
// the match is found; the own entry's menu leaves the force, confirmed, and
// the server's answer clears the window.
TEST(ForceWindow, TheForceWindowFollowsTheForceAndLeavesThroughItsOwnMenu) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedForce::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    qmloop::ScriptedForce force(server, setup);
    ASSERT_TRUE(login.UseVariation("armed")) << "a maze portal asks for a weapon";
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { force.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    // A maze portal box where the character stands: its entrance is shown
    // when the force forms.
    std::string district = qmtest::ReadFile(root / "World/Table/District_1.bat");
    const std::size_t end = district.find("</batch>");
    ASSERT_NE(end, std::string::npos);
    district.insert(end, kPortalBox);
    qmtest::WriteFile(root / "World/Table/District_1.bat", district);

    const std::string rin = std::to_string(setup.rinId);
    const std::string own = std::to_string(setup.ownId);
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
             "every UILoad(\".gfx\", L\"maze\") => GameContainer onLoadMaze clip:MazeEnterUI\n"
             "every UILoad(\".gfx\", L\"force\") => GameContainer onLoadForce clip:force\n"
             "at UILoad(\".gfx\", L\"forceautomatching\") => member GameContainer clip:forceautomatching/btnCancel "
             "enabled true\n"
             "every UILoad(\".gfx\", L\"forceautomatching\") => GameContainer onLoadForceAutomatching "
             "clip:forceautomatching\n"
             "when OpenMessageBox(L\"Notice\", L\"Rin invites you to a force.\", 60203 => "
             "GameContainer onMessageBoxClick 60203 0\n"
             "when L\"The force is formed.\" => GameContainer onClickCancelBtn true\n"
             "when force.AddParty(1, " + rin + ", => GameContainer onMessageBoxClick 60259 0\n"
             "when force.SetPartyListState(" + rin + ", 3, => GameContainer onClickRightForceMenu " + own + "\n"
             "when IconManager.RightMenuOpen( => GameContainer onRightMenuClick 3 7\n"
             "when L\"Leave the force?\", 60277 => GameContainer onMessageBoxClick 60277 0\n"
             "when force.AllClearParty() => GameContainer onClickRightForceMenu " + own + "\n"
             "after 2.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/forcewindow.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/forcewindow.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=20000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 120, [] {});
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    const std::vector<std::string> served = force.GetJournal();
    const std::string window = "Invoke GameContainer/force.";
    const std::string popup = "Invoke GameContainer/forceautomatching.";
    // The entrance was shown; closed once the force is formed, it hands the
    // screen back to the force window.
    ForceRoadInOrder(journal, {"Invoke GameContainer/MazeEnterUI.MazeOnOff(true", "L\"The force is formed.\"",
                               "ExternalInterface GameContainer onClickCancelBtn(true)",
                               "Invoke GameContainer/MazeEnterUI.MazeOnOff(false", window + "onToggleUI()"});
    // The force forms: the popup lists both players and greys its cancel;
    // the window rebuilds with Rin's row alone (none for the own character).
    // The found match came before the popup's movie: its opening greys the
    // cancel button, then lists the players.
    ForceRoadInOrder(journal, {popup + "onToggleUI()",
                               "SetMember GameContainer/forceautomatching/btnCancel.enabled = false",
                               popup + "SetPlayer(0, 1, 30, L\"Rin\"", popup + "SetPlayer(1, 1, 20, L\"Hero\""});
    const std::size_t formed = journal.find(window + "AddParty(");
    ASSERT_NE(formed, std::string::npos) << journal.substr(journal.size() > 6000 ? journal.size() - 6000 : 0);
    EXPECT_NE(journal.rfind(window + "AllClearParty()", formed), std::string::npos) << "the rebuild clears first";
    EXPECT_EQ(journal.find(window + "AddParty(1, " + rin + ","), formed) << "Rin's row first";
    EXPECT_EQ(qmtest::CountOf(journal, window + "AddParty("), 1) << "one row, Rin's";
    // The ready answered once the row is there: Rin's level, then his going
    // offline; the own menu, the leave confirmed, the server's answer
    // clearing the window.
    ForceRoadInOrder(journal.substr(formed),
                     {"ExternalInterface GameContainer onMessageBoxClick(60259, 0)",
                      window + "SetPartyName(" + rin + ", 31, L\"Rin\")",
                      window + "SetPartyListState(" + rin + ", 3, L\"\")",
                      "ExternalInterface GameContainer onClickRightForceMenu(" + own + ")",
                      "IconManager.RightMenuType(7)", "IconManager.RightMenuOpen(L\"Leave force\", 3, true)",
                      "ExternalInterface GameContainer onRightMenuClick(3, 7)", "L\"Leave the force?\", 60277",
                      "ExternalInterface GameContainer onMessageBoxClick(60277, 0)", window + "AllClearParty()"});
    ForceRoadInOrder(::testing::PrintToString(served), {"request (46, 50) ready 1", "request (46, 5) leave",
                                                         "sent (46, 5) the client's character left"});
    // Out of the force, the own entry opens no menu any more.
    EXPECT_EQ(qmtest::CountOf(journal, "IconManager.RightMenuOpen(L\"Leave force\""), 1);
}

}  // namespace

}  // namespace force_window_test
