// The tutorial window's two script calls in the built client: two lines
// added to the sample district's scene script once play starts ask for the
// small tutorial pop-up and the control tutorial of the movement keys (the
// shipped sample makes neither call, so this is a close test of the window,
// not a run of the sample). Offline, no server. The user holds the Up key
// (W) and lets it go: the container shows the Up movement pressed, then
// released. The pop-up fades out and closes seven seconds after it opened.
#include <gtest/gtest.h>

#include <string>

#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace tutorial_window_scene_calls_test {

namespace {

TEST(TutorialWindowSceneCalls, TheSceneScriptShowsThePopupAndTheHeldUpKeyUntilThePopupCloses) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    ReplaceLine(ini, "CreateLogFile=0", "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);

    // The district's play start: the pop-up (type 1) and the movement keys'
    // control tutorial (add type 0).
    std::string scene = qmtest::ReadFile(root / "Scripts/Scene/District_1.lua");
    const std::string activate = "function OnPlaySceneActivate()\n";
    const std::size_t at = scene.find(activate);
    ASSERT_NE(at, std::string::npos);
    scene.insert(at + activate.size(),
                 "    InGamePanel:GetTutorialDialog():ShowTutorialSmallPopup(1, 25212, 25213)\n"
                 "    InGamePanel:GetTutorialDialog():ShowControlTutorial(0)\n");
    qmtest::WriteFile(root / "Scripts/Scene/District_1.lua", scene);

    // The demo's bindings without its own steps; the pop-up's part answers
    // its load. Up is held once the pop-up is open and let go once the
    // container shows it; the mark comes 6.5 s after that, the end when
    // the pop-up closes.
    std::string rules = qmtest::ReadFile(root / "UiScript/demo.txt");
    for (const std::string step : {"when Invoke GameContainer/chatting.onToggleUI => mouse 0 release\n",
                                   "after 1.0 => quit\n"}) {
        const std::size_t line = rules.find(step);
        ASSERT_NE(line, std::string::npos) << step;
        rules.erase(line, step.size());
    }
    rules += "every UILoad(\".gfx\", L\"tutorialsmallpopup\") => GameContainer onLoadTutorialsmallpopup "
             "clip:tutorialsmallpopup\n"
             "when Invoke GameContainer/tutorialsmallpopup.onToggleUI() => key 87 press\n"
             "when SetTutorialKeyMovement(3, true) => key 87 release\n"
             "after 6.5 => GameContainer onRunMark\n"
             "when Invoke GameContainer/tutorialsmallpopup.onToggleUI() => quit\n";
    qmtest::WriteFile(root / "UiScript/tutorial.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process =
        qmtest::StartClient(client.path(), root.path(),
                            {"QM_UI_SCRIPT=UiScript/tutorial.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt",
                             "QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=12000"});
    const int exitCode = qmtest::WaitClientFor(process, 120);
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    // The scene script's two calls reached the window.
    qmtest::ExpectInOrder(log, {"AddControlTutorial addType : 0"});
    // The control tutorial opens; Up pressed sends the seven watched
    // actions with Up (movie code 3) pressed, the release the same seven
    // with it released; the pop-up opens with its type, fades once and
    // closes after the 6.5 s mark.
    const std::string opened = "Invoke GameContainer/tutorialsmallpopup.onToggleUI()";
    const std::size_t keyOpen = journal.find("SetTutorialKeyOpen(0");
    ASSERT_NE(keyOpen, std::string::npos) << journal.substr(0, 3000);
    const std::size_t open = journal.find(opened);
    ASSERT_NE(open, std::string::npos);
    EXPECT_NE(journal.find("tutorialsmallpopup.SetTypeText(1"), std::string::npos);
    const std::size_t pressed = journal.find("SetTutorialKeyMovement(3, true)", open);
    ASSERT_NE(pressed, std::string::npos);
    const std::size_t released = journal.find("SetTutorialKeyMovement(3, false)", pressed);
    ASSERT_NE(released, std::string::npos);
    EXPECT_EQ(qmtest::CountOf(journal, "SetTutorialKeyMovement("), 14);
    EXPECT_EQ(qmtest::CountOf(journal, "SetTutorialKeyMovement(3, true)"), 1);
    const std::size_t mark = journal.find("ExternalInterface GameContainer onRunMark", released);
    ASSERT_NE(mark, std::string::npos);
    const std::size_t closed = journal.find(opened, open + opened.size());
    ASSERT_NE(closed, std::string::npos);
    EXPECT_GT(closed, mark) << "the pop-up stays open for seven seconds";
    EXPECT_EQ(qmtest::CountOf(journal, "tutorialsmallpopup.SetDisappear("), 1);
    EXPECT_LT(journal.find("tutorialsmallpopup.SetDisappear("), closed);
}

}  // namespace

}  // namespace tutorial_window_scene_calls_test
