// The built client in the sample maze, played by the sample's cutscene user
// script: the player walks back a second into the maze's cutscene box, the
// intro cut starts, the skip hint shows, Esc asks the skip question and its
// OK is answered. Offline the cut ends here at once and the player is given
// back the input; online the skip goes to the loopback server (--cutscene),
// which answers "wait", then "skip now".
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedCutscene.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

std::size_t CountCutsceneRunText(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void ExpectCutsceneRunOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t found = text.find(part, from);
        ASSERT_NE(found, std::string::npos) << "missing after position " << from << ": " << part << "\n" << text;
        from = found + part.size();
    }
}

TEST(MazeCutsceneRun, OfflineTheWalkBackPlaysTheIntroAndItsSkipEndsItHere) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    ReplaceLine(ini, "TestSceneType=1", "TestSceneType=2");
    ReplaceLine(ini, "TestScene=10001", "TestScene=20001");
    ReplaceLine(ini, "CreateLogFile=0", "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(client.path(), root.path(),
                                                    {"QM_UI_SCRIPT=UiScript/maze-cutscene.txt",
                                                     "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
                                                     "QM_HEADLESS_FRAMES=12000"});
    const int exitCode = qmtest::WaitClientFor(process, 120);
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string userLog = qmtest::ReadFile(root / "UserLog.txt");
    EXPECT_EQ(exitCode, 0) << log;

    // The walk left the start box and entered box 50; the cut locked the
    // player, the key asked, the OK ended the cut here (no world entered)
    // and gave the input back; then the script quit.
    ExpectCutsceneRunOrder(log, {"UiScript>> line 13: key 83 press",
                        "EventBox collisoin occure! boxType : 14(50) (0.00,-2550.00,100.00) 1",
                        "cutscene start Maze_1_Intro",
                        "UiScript>> line 15: key 27 press",
                        "MessageBoxDialog_cl::OpenMessageBox>> box 99199 shown",
                        "UiScript>> line 17: GameContainer onMessageBoxClick",
                        "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'CutSceneManager_cl::SetUserLock( bool "
                        "bEnable )' bEnable == false",
                        "cutscene skip final",
                        "UiScript>> line 18: quit"});
    EXPECT_EQ(CountCutsceneRunText(log, "cutscene start Maze_1_Intro"), 1u);
    EXPECT_EQ(CountCutsceneRunText(log, "cutscene skip final"), 1u);
    ExpectCutsceneRunOrder(journal, {"Invoke GameContainer.ShowSkipMessage(true)",
                            "Invoke GameContainer.OpenMessageBox(L\"Skip\", L\"Skip the cutscene?\", 99199",
                            "ExternalInterface GameContainer onMessageBoxClick(99199, 0)",
                            "Invoke GameContainer.ShowSkipMessage(false)"});
    // The main script heard the cut close: outside a group, the cut's name.
    EXPECT_NE(userLog.find("OnCinematicMovieClose: group \"\", cut \"Maze_1_Intro\""), std::string::npos) << userLog;
}

// The login rules without their quit on entering the world, then the
// cutscene user's rules (its own bindings: the login's panels are not the
// in-game container).
std::string OnlineScript(const std::string& loginRules, const std::string& cutsceneRules) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    return rules + cutsceneRules;
}

TEST(MazeCutsceneRun, OnlineTheSkipIsAskedOfTheServerWhichSaysWaitThenSkipNow) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedCutscene cutscenes(server);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { cutscenes.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    // The scripted login puts the character at the maze's origin, not at its
    // start box: box 50 goes the same second's walk behind that spot.
    std::string boxes = qmtest::ReadFile(root / "World/Table/Maze_1.bat");
    const std::string box50 = "id=\"50\" pos=\"0 -2550 100\"";
    const std::size_t boxAt = boxes.find(box50);
    ASSERT_NE(boxAt, std::string::npos) << boxes;
    boxes.replace(boxAt, box50.size(), "id=\"50\" pos=\"0 250 100\"");
    qmtest::WriteFile(root / "World/Table/Maze_1.bat", boxes);
    qmtest::WriteFile(root / "UiScript/run.txt", OnlineScript(qmtest::ReadFile(root / "UiScript/login.txt"),
                                                             qmtest::ReadFile(root / "UiScript/maze-cutscene.txt")));

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/run.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=12000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 120, [&] { (void)cutscenes.Tick(); });
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0) << log;

    // The server saw the start, then the flag-0 report (outside a group it
    // names no group), and no third report; it answered with its wait and
    // its skip.
    using Lines = std::vector<std::string>;
    EXPECT_EQ(cutscenes.GetJournal(), (Lines{"cutscene: flag 1 \"Maze_1_Intro\"", "cutscene: flag 0 \"\"",
                                             "cutscene: skip now"}))
        << log;
    // The client: the answers in order, the skip message of the server's
    // skip, the wait message ended, the cut over.
    ExpectCutsceneRunOrder(log, {"cutscene start Maze_1_Intro", "MessageBoxDialog_cl::OpenMessageBox>> box 99199 shown",
                        "send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE0", "receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE2",
                        "receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE1"});
    EXPECT_EQ(CountCutsceneRunText(log, "receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE"), 2u);
    ExpectCutsceneRunOrder(journal, {"ExternalInterface GameContainer onMessageBoxClick(99199, 0)", "EndWaitMessage()"});
    // The skip message is text 53306 of the sample's strings.
    EXPECT_NE(journal.find("SetSkipMessage(L\"The cutscene is skipped.\", 1, undefined)"), std::string::npos) << journal;
}

}  // namespace
