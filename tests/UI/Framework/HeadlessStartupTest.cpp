// The whole client started headless on the sample root: start-up creates the
// UI manager and its panels, the first frames show the login panel, a switch
// to play loads the game container, and shutdown unloads every movie. It runs
// in a child process so that the client's global state stays out of the
// other tests.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/VInputManager.h"
#include "Engine/VisionAppHelpers.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Scene/SceneManager.h"
#include "Support/TestSupport.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Support/TestPaths.h"

namespace headless_startup_test {

namespace {

int g_failures = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    ++g_failures;
}

// Frames run on the real clock: the first scene change waits half a second.
bool RunFramesUntil(bool (*done)()) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end)
        if (!RunClientFrame()) return false;
    return done();
}

bool HasLine(const std::string& line) {
    for (const auto& l : UiMovie::JournalLines())
        if (l == line) return true;
    return false;
}

[[noreturn]] void StartPlayAndShutDown() {
    // The client runs from its root: start-up makes that directory current.
    qmtest::ScopedCurrentDirectory root(QM_SAMPLE_ROOT);
    VBaseAppHelpers::SetApplicationDir(QM_SAMPLE_ROOT);
    if (!InitClient()) {
        std::fprintf(stderr, "start-up failed\n");
        std::exit(2);
    }
    UIManager& ui = UIManager::GetInstance();
    Check(ui.GetPanelCount() == 10, "ten panels");
    Check(UIManager::GetRegisteredPanelCount() == 10, "ten registered panels");
    Check(ui.GetMessageBox() != nullptr, "message box");
    Check(HasLine("EnableMultithreadedAdvance false"), "movie manager set up");

    // The sample root turns the developer test entry on; the log-in panel
    // follows the intro only with it off and the ID log-in on.
    CGeneral::GetInstance().m_iTestClient = 0;
    CGeneral::GetInstance().m_iAuto = 0;
    // The player skips the logo movie.
    VInputManagerPC::GetKeyboard().SetControlValue(222, 1.0f);
    Check(RunFramesUntil([] { return IsLoginPanelCurrent(); }), "login panel current");
    VInputManagerPC::GetKeyboard().SetControlValue(222, 0.0f);
    Check(HasLine("LoadMovie GUI\\loginScene.gfx"), "login movie loaded");

    // The play scene activates only with a local player.
    Check(g_pObjectMng != nullptr, "object registry made");
    if (g_pObjectMng) SetMyPlayer(new CMyPlayer());  // the registry holds it
    SceneManager::GetInstance().ChangeSceneEx("PlayScene", 0, 0.0f);
    Check(RunFramesUntil([] { return IsInGamePanelCurrent(); }), "in-game panel current");
    Check(HasLine("UnloadMovie GUI\\loginScene.gfx"), "login movie unloaded");
    Check(HasLine("LoadMovie GUI\\GameContainer.gfx"), "game container loaded");

    ShutdownClient();
    Check(VScaleformManager::GlobalManager().GetMovieCount() == 0, "no movie left");
    Check(HasLine("UnloadMovie GUI\\GameContainer.gfx"), "game container unloaded");
    Check(ui.GetPanelCount() == 0, "panels destroyed");
    std::exit(g_failures == 0 ? 0 : 1);
}

TEST(HeadlessStartup, CreatesTheUIShowsLoginThenPlayAndUnloadsEveryMovie) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartPlayAndShutDown(), ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace headless_startup_test
