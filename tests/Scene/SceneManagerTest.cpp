// The scene manager: change timing, names, hand-over parameter, reservation,
// the console check and the teardown, with recording scenes beside the game
// scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/VInputMap.h"
#include "Engine/VisError.h"
#include "Engine/VHashString.h"
#include "Engine/VisVideo.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGraphicOption.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/AbstractScene.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisTextureManager.h"
#include "Scene/LoadingScene.h"
#include "Scene/SceneManager.h"
#include "Scene/SimpleScene.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ParserSocket.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "Win32/Window.h"

namespace {

// The calls a recording scene saw, in order, shared by all of them.
std::vector<std::string>& Calls() {
    // Built on the first call and kept for the whole run, so entries outlive the scenes that wrote
    // them; SetUp has to empty the list between tests.
    static std::vector<std::string> calls;
    return calls;
}

class RecordingScene : public AbstractScene {
public:
    // The result is what ActivateScene will report: 0 for success, while the negative values used
    // here (-1, -2) make the manager take the activation as failed.
    explicit RecordingScene(const char* name, int activateResult = 0)
        : AbstractScene(name), m_iActivateResult(activateResult) {}
    // The base part runs first, so the input map exists even when the result reports a failure,
    // and a test can see whether it is cleaned up. The parameter is read at this moment, so
    // "activate SceneA 7" proves the 7 was set before the activation.
    int ActivateScene() override {
        AbstractScene::ActivateScene();
        Calls().push_back(std::string("activate ") + GetName().AsChar() + " " + std::to_string(GetParameter()));
        return m_iActivateResult;
    }
    int DeactivateScene() override {
        Calls().push_back(std::string("deactivate ") + GetName().AsChar());
        return AbstractScene::DeactivateScene();
    }
    void DoUpdateScene(float dt) override {
        Calls().push_back(std::string("update ") + GetName().AsChar());
        AbstractScene::DoUpdateScene(dt);
    }

private:
    int m_iActivateResult;
};

// Searches the whole history for a part of a line, so a match may stem from anything logged since
// the last ClearAll.
bool HasLogLine(const std::string& text) {
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class SceneManagerTest : public ::testing::Test {
protected:
    // The globals are reset before Init so that the first Update sees a hidden console and no
    // world change. Init registers the game scenes and leaves a delayed request for the login
    // scene pending.
    void SetUp() override {
        Calls().clear();
        CDebugLog::ClearAll();
        VisError_cl::ClearJournal();
        Vision::GetConsoleManager().SetVisible(false);
        g_bChangingWorld = false;
        scenes.Init();
    }
    void TearDown() override {
        scenes.DeInit();
        Vision::GetConsoleManager().SetVisible(false);
        g_bChangingWorld = false;
    }
    // Runs frames at dt until the named scene is current; the frame count, or
    // -1 after limit frames.
    int FramesUntilCurrent(const char* name, float dt = 0.1f, int limit = 20) {
        // The update comes before the check, so 0 means the first frame sufficed, and a scene that
        // is already current costs one frame too. With the 0.5 s delay and dt 0.1 the answer is 5,
        // after six updates.
        for (int frame = 0; frame < limit; ++frame) {
            scenes.Update(dt);
            if (scenes.IsCurrentScene(name)) return frame;
        }
        return -1;
    }
    // Registers a recording scene under its own name.
    RecordingScene* AddRecording(const char* name, int activateResult = 0) {
        // The scene goes to the manager, and the tests never delete it; a name already in use
        // replaces the earlier scene.
        auto* scene = new RecordingScene(name, activateResult);
        scenes.RegisterScene(scene);
        return scene;
    }

    SceneManager& scenes = SceneManager::GetInstance();
};

// Traces the start request. The delay is looked at before a frame's time is taken off, so frames 0
// to 4 bring 0.5 down to 0 and frame 5, the sixth update, makes the change.
TEST_F(SceneManagerTest, NullSceneFirstThenLoginSceneInTheFifthFrameAfterTheRequest) {
    EXPECT_TRUE(scenes.IsCurrentScene("NullScene"));
    EXPECT_EQ(scenes.GetCurrentScene()->GetID(), 0);
    EXPECT_TRUE(scenes.IsPending());
    // Frames 0 .. 5 at 0.1 s: the 0.5 s delay is found at or below 0 in frame 5.
    EXPECT_EQ(FramesUntilCurrent("LoginScene"), 5);
    EXPECT_FALSE(scenes.IsPending());
    EXPECT_EQ(scenes.GetPendingSceneID(), -1);
    EXPECT_EQ(scenes.GetPendingParameter(), 0);
    SceneInterface* login = scenes.GetScene("LoginScene");
    EXPECT_TRUE(login->IsActive());
    EXPECT_TRUE(login->IsActivated());
    EXPECT_NE(static_cast<AbstractScene*>(login)->GetInputMap(), nullptr);
    EXPECT_TRUE(HasLogLine("changed to scene 'LoginScene'"));
}

TEST_F(SceneManagerTest, OldSceneUpdatedInTheChangeFrameNewSceneFromTheNextFrame) {
    AddRecording("SceneA");
    AddRecording("SceneB");
    ASSERT_TRUE(scenes.ChangeSceneEx("SceneA", 0, 0.0f));
    scenes.Update(0.1f);
    ASSERT_TRUE(scenes.IsCurrentScene("SceneA"));
    Calls().clear();
    ASSERT_TRUE(scenes.ChangeScene("SceneB"));
    // Six updates cover the whole delay. SceneA gets its update in all six, the last of them
    // before the change; then the old scene is deactivated before the new one is activated, and
    // SceneB waits for the seventh frame for its first update.
    for (int frame = 0; frame < 6; ++frame) scenes.Update(0.1f);
    const std::vector<std::string> expected = {
        "update SceneA", "update SceneA", "update SceneA", "update SceneA", "update SceneA",
        "update SceneA", "deactivate SceneA", "activate SceneB 0",
    };
    EXPECT_EQ(Calls(), expected);
    scenes.Update(0.1f);
    EXPECT_EQ(Calls().back(), "update SceneB");
}

TEST_F(SceneManagerTest, LastRequestWinsAndItsDelayStartsAgain) {
    AddRecording("SceneA");
    scenes.Update(0.1f);
    scenes.Update(0.1f);
    // Two frames have taken the login request from 0.5 s to 0.3 s. Had the new request kept that
    // rest, SceneA would appear after 3 frames; the 5 below shows the delay started again.
    ASSERT_TRUE(scenes.ChangeScene("SceneA"));
    EXPECT_EQ(FramesUntilCurrent("SceneA"), 5);
    EXPECT_FALSE(scenes.GetScene("LoginScene")->IsActive());
}

TEST_F(SceneManagerTest, NamesAreFoundInAnyCaseButCurrentSceneComparesExactly) {
    // The lookup goes by an id that ignores case and equals VHashString::GetHash of the name,
    // while IsCurrentScene compares the spelling. Code asking for the current scene must therefore
    // use the registered spelling.
    ASSERT_TRUE(scenes.ChangeSceneEx("loginscene", 0, 0.0f));
    scenes.Update(0.1f);
    EXPECT_TRUE(scenes.IsCurrentScene("LoginScene"));
    EXPECT_FALSE(scenes.IsCurrentScene("loginscene"));
    EXPECT_EQ(scenes.GetScene("LOGINSCENE"), scenes.GetScene("LoginScene"));
    EXPECT_EQ(scenes.GetScene("LoginScene")->GetID(), VHashString::GetHash("LoginScene"));
}

TEST_F(SceneManagerTest, UnknownNamesChangeNothing) {
    // One frame moves the delay from 0.5 to 0.4, so a refused request that started the delay again
    // would show up in the comparison below.
    scenes.Update(0.1f);
    const float delay = scenes.GetChangeDelay();
    EXPECT_FALSE(scenes.ChangeScene("NoSuchScene"));
    // Neither the parameter 3 nor the delay 0 of a refused request may remain in the pending
    // request for the login scene.
    EXPECT_FALSE(scenes.ChangeSceneEx("NoSuchScene", 3, 0.0f));
    EXPECT_FALSE(scenes.ChangeScene(nullptr));
    EXPECT_EQ(scenes.GetScene("NoSuchScene"), nullptr);
    EXPECT_FALSE(scenes.IsCurrentScene("NoSuchScene"));
    EXPECT_FLOAT_EQ(scenes.GetChangeDelay(), delay);
    EXPECT_EQ(scenes.GetPendingParameter(), 0);
}

TEST_F(SceneManagerTest, ParameterReachesTheSceneBeforeActivationAndSurvivesAPlainRequest) {
    AddRecording("SceneA");
    AddRecording("SceneB");
    ASSERT_TRUE(scenes.ChangeSceneEx("SceneA", 7, 0.0f));
    scenes.Update(0.1f);
    EXPECT_EQ(Calls().back(), "activate SceneA 7");
    EXPECT_EQ(scenes.GetPendingParameter(), 0);

    // A plain request after ChangeSceneEx keeps the parameter.
    ASSERT_TRUE(scenes.ChangeSceneEx("SceneA", 2, 0.7f));
    // The 2 meant for SceneA stays when ChangeScene picks SceneB, but the 0.7 s do not: the plain
    // request sets the delay to kChangeDelay, so SceneB appears after 5 frames and is activated
    // with 2.
    ASSERT_TRUE(scenes.ChangeScene("SceneB"));
    EXPECT_EQ(scenes.GetPendingParameter(), 2);
    EXPECT_FLOAT_EQ(scenes.GetChangeDelay(), SceneManager::kChangeDelay);
    EXPECT_EQ(FramesUntilCurrent("SceneB"), 5);
    EXPECT_EQ(Calls().back(), "activate SceneB 2");
}

TEST_F(SceneManagerTest, ReservedSceneIsRequestedOnceAndLogged) {
    EXPECT_FALSE(scenes.ChangeToReservedScene());
    scenes.ReserveScene("PlayScene");
    EXPECT_TRUE(HasLogLine("reserved scene 'PlayScene'"));
    EXPECT_EQ(scenes.GetReservedSceneName(), "PlayScene");
    // True means a reservation was there and has been used up, not that a change was accepted; the
    // unknown name further down also yields true while PlayScene stays the pending scene.
    EXPECT_TRUE(scenes.ChangeToReservedScene());
    EXPECT_TRUE(scenes.GetReservedSceneName().IsEmpty());
    EXPECT_EQ(scenes.GetPendingSceneID(), scenes.GetScene("PlayScene")->GetID());
    EXPECT_FALSE(scenes.ChangeToReservedScene());
    // A reservation of an unknown name is used up without a change.
    scenes.ReserveScene("NoSuchScene");
    EXPECT_TRUE(scenes.ChangeToReservedScene());
    EXPECT_TRUE(scenes.GetReservedSceneName().IsEmpty());
    EXPECT_EQ(scenes.GetPendingSceneID(), scenes.GetScene("PlayScene")->GetID());
}

TEST_F(SceneManagerTest, ConsoleSuspendsInputOnceEachWay) {
    AddRecording("SceneA");
    ASSERT_TRUE(scenes.ChangeSceneEx("SceneA", 0, 0.0f));
    scenes.Update(0.1f);
    auto* scene = static_cast<AbstractScene*>(scenes.GetCurrentScene());

    Vision::GetConsoleManager().SetVisible(true);
    scenes.Update(0.1f);
    // The manager acts on the console's change, not on its state: showing it sets g_bChangingWorld
    // once and gives the scene kFlagConsoleShown, and while that flag is there further frames
    // leave the global alone.
    EXPECT_TRUE(g_bChangingWorld);
    EXPECT_TRUE(scene->GetFlags() & AbstractScene::kFlagConsoleShown);
    // Set once: a world change clearing the flag meanwhile is not undone.
    g_bChangingWorld = false;
    scenes.Update(0.1f);
    EXPECT_FALSE(g_bChangingWorld);

    Vision::GetConsoleManager().SetVisible(false);
    g_bChangingWorld = true;
    scenes.Update(0.1f);
    EXPECT_FALSE(g_bChangingWorld);
    EXPECT_FALSE(scene->GetFlags() & AbstractScene::kFlagConsoleShown);
    // With the scene's flag gone, a frame with a hidden console must not touch the global, or it
    // would end a world change that something else began.
    g_bChangingWorld = true;
    scenes.Update(0.1f);
    EXPECT_TRUE(g_bChangingWorld);
}

TEST_F(SceneManagerTest, FailedActivationFallsBackToTheLoginScene) {
    AddRecording("Broken", -1);
    ASSERT_TRUE(scenes.ChangeSceneEx("Broken", 0, 0.0f));
    scenes.Update(0.1f);
    EXPECT_TRUE(scenes.IsCurrentScene("LoginScene"));
    EXPECT_TRUE(scenes.GetScene("LoginScene")->IsActivated());
    SceneInterface* broken = scenes.GetScene("Broken");
    EXPECT_FALSE(broken->IsActivated());
    // The base activation had built an input map, so finding none shows that the failed scene was
    // taken down again.
    EXPECT_EQ(static_cast<AbstractScene*>(broken)->GetInputMap(), nullptr);
    EXPECT_TRUE(HasLogLine("scene 'Broken' failed to activate (-1); back to 'LoginScene'"));
    ASSERT_FALSE(VisError_cl::Journal().empty());
    EXPECT_NE(VisError_cl::Journal().back().text.find("SceneManager::TransitScene"), std::string::npos);
}

// A login scene that cannot activate leaves the null scene current, whether
// the login scene itself was asked for or was the fallback of another
// scene; the manager goes on taking requests.
struct FailedLoginCase {
    const char* name;
    const char* requested;  // the scene asked for
    std::vector<const char*> logParts;
};
class FailedLogin : public SceneManagerTest, public ::testing::WithParamInterface<FailedLoginCase> {};

TEST_P(FailedLogin, TheNullSceneBecomesCurrentWithALogLine) {
    const FailedLoginCase& c = GetParam();
    AddRecording("LoginScene", -1);  // replaces the game's login scene
    // Registered only under a different name: for LoginItself a second scene called LoginScene
    // would replace the first and report -2 instead of the -1 the log line expects.
    if (std::string(c.requested) != "LoginScene") AddRecording(c.requested, -2);
    AddRecording("SceneA");
    // Let the request of Init go by first.
    ASSERT_EQ(FramesUntilCurrent("NullScene"), 0);
    // Ten more frames of 0.1 s outlast the 0.5 s delay, so the login request of Init has been
    // tried and has failed by now; clearing the log afterwards keeps its line from satisfying the
    // checks below.
    for (int i = 0; i < 10; ++i) scenes.Update(0.1f);
    Calls().clear();
    CDebugLog::ClearAll();

    ASSERT_TRUE(scenes.ChangeSceneEx(c.requested, 0, 0.0f));
    // The whole chain runs in this one update: for LoginAsFallback first Broken fails with -2,
    // then LoginScene with -1, and the null scene takes over.
    scenes.Update(0.1f);
    EXPECT_TRUE(scenes.IsCurrentScene("NullScene"));
    EXPECT_FALSE(scenes.GetScene("LoginScene")->IsActivated());
    EXPECT_FALSE(scenes.GetScene(c.requested)->IsActivated());
    for (const char* part : c.logParts) EXPECT_TRUE(HasLogLine(part)) << part;
    // The null scene keeps the frames going and the next request is carried out.
    ASSERT_TRUE(scenes.ChangeSceneEx("SceneA", 0, 0.0f));
    scenes.Update(0.1f);
    EXPECT_TRUE(scenes.IsCurrentScene("SceneA"));
    EXPECT_TRUE(scenes.GetScene("SceneA")->IsActivated());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLogin,
    ::testing::Values(FailedLoginCase{"LoginItself", "LoginScene",
                                      {"scene 'LoginScene' failed to activate (-1); back to 'NullScene'"}},
                      FailedLoginCase{"LoginAsFallback", "Broken",
                                      {"scene 'Broken' failed to activate (-2); back to 'LoginScene'",
                                       "scene 'LoginScene' failed to activate (-1); back to 'NullScene'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, DeactivationClearsTheInputMapAndKeepsTheFlags) {
    AddRecording("SceneA");
    ASSERT_TRUE(scenes.ChangeSceneEx("SceneA", 0, 0.0f));
    scenes.Update(0.1f);
    auto* scene = static_cast<AbstractScene*>(scenes.GetCurrentScene());
    VInputMap* map = scene->GetInputMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetNumTriggers(), 100);
    EXPECT_EQ(map->GetNumAlternatives(), 2);
    scene->SetFlags(AbstractScene::kFlagWorldLoaded);
    // Called on the scene itself, past the manager, so it is still the manager's current scene
    // although it is no longer activated.
    EXPECT_EQ(scene->DeactivateScene(), 0);
    EXPECT_EQ(scene->GetInputMap(), nullptr);
    EXPECT_FALSE(scene->IsActivated());
    EXPECT_TRUE(scene->GetFlags() & AbstractScene::kFlagWorldLoaded);
    // A second deactivation without a map is harmless.
    EXPECT_EQ(scene->DeactivateScene(), 0);
}

TEST_F(SceneManagerTest, GameScenesObserveInTheOrderTheyWereBuilt) {
    std::vector<RemoteSnapshotObserver*> expected;
    for (const char* name : {"LoginScene", "LoadingScene", "PlayScene", "SimpleScene"})
        expected.push_back(static_cast<AbstractScene*>(scenes.GetScene(name)));
    const auto& observers = RemoteSnapshot::GetInstance().GetObservers();
    // Other observers may stand in front, so the last four entries are compared. The size check
    // has to stop the test first, because end() minus 4 would otherwise point before the beginning
    // of the list.
    ASSERT_GE(observers.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), observers.end() - expected.size()));
}

TEST_F(SceneManagerTest, DeInitDeactivatesTheCurrentSceneAndDeletesAllFiveScenes) {
    AddRecording("SceneA");
    ASSERT_TRUE(scenes.ChangeSceneEx("SceneA", 0, 0.0f));
    scenes.Update(0.1f);
    // Counted with SceneA registered: the four game scenes and SceneA make the 5 that must be
    // missing after DeInit.
    const std::size_t before = RemoteSnapshot::GetInstance().GetObservers().size();
    scenes.DeInit();
    EXPECT_EQ(Calls().back(), "deactivate SceneA");
    EXPECT_EQ(scenes.GetCurrentScene(), nullptr);
    for (const char* name : {"NullScene", "LoginScene", "LoadingScene", "PlayScene", "SimpleScene", "SceneA"})
        EXPECT_EQ(scenes.GetScene(name), nullptr) << name;
    // The five observing scenes have left the notifier.
    EXPECT_EQ(RemoteSnapshot::GetInstance().GetObservers().size(), before - 5);
}

// A desktop that shrinks below the window before a video change: the next
// update takes full screen at 1024 x 768 and gamma 50; one that still holds
// the window keeps its settings.
TEST_F(SceneManagerTest, AShrunkDesktopTurnsTheWindowIntoFullScreen) {
    // The window is 1280 x 720 in both cases, so the first desktop is exactly as large as the
    // window and already counts as too small.
    struct Case {
        const char* name;
        int desktopWidth, desktopHeight;
        int mode, width, gamma;
    };
    const Case cases[] = {
        {"shrunk", 1280, 720, 2, 1024, 50},
        {"roomy", 1920, 1200, 0, 1280, 70},
    };
    CGraphicOption& graphic = COptionManager::GetInstance().m_Graphic;
    const CGraphicOption saved = graphic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Larger than either case, and set before Init, which takes the desktop size; the callback
        // below then finds a difference in both passes.
        Win32Window::SetDesktopSize(2560, 1440);
        scenes.DeInit();
        scenes.Init();  // the desktop size is taken here
        graphic.screenMode = 0;
        graphic.width = 1280;
        graphic.height = 720;
        graphic.gamma = 70;
        Win32Window::SetDesktopSize(c.desktopWidth, c.desktopHeight);
        // The comparison happens inside this callback: the new desktop size and the changed
        // options are there before the Update, whose part here is to clear the changed flag.
        Vision::VideoCallbacks().OnBeforeVideoChanged.TriggerCallbacks();
        EXPECT_EQ(scenes.GetDesktopWidth(), c.desktopWidth);
        EXPECT_TRUE(scenes.IsDesktopSizeChanged());
        EXPECT_EQ(graphic.screenMode, c.mode);
        EXPECT_EQ(graphic.width, c.width);
        EXPECT_EQ(graphic.gamma, c.gamma);
        scenes.Update(0.1f);
        EXPECT_FALSE(scenes.IsDesktopSizeChanged());
    }
    graphic = saved;
}

// The world loading's progress and the loaded world reach the loading scene
// only while it is current and activated.
TEST_F(SceneManagerTest, TheLoadedWorldReachesOnlyTheCurrentLoadingScene) {
    auto* loading = dynamic_cast<LoadingScene*>(scenes.GetScene("LoadingScene"));
    ASSERT_NE(loading, nullptr);
    // No update has run since Init, so the null scene is current and the loading scene merely
    // registered. Both callbacks fire, and the progress of 40 must not reach it.
    g_WorldLoadedCallback.TriggerCallbacks();
    VSceneStreamingDataObject_cl progress(&g_SceneLoadProgressCallback, 40.0f);
    g_SceneLoadProgressCallback.TriggerCallbacks(&progress);
    EXPECT_FALSE(loading->IsLoadFinished());
    EXPECT_EQ(loading->GetProgress(), 0.0f);
    EXPECT_FALSE(loading->GetFlags() & AbstractScene::kFlagWorldLoaded);
}

// The application closing while a world loads: the loading scene tells a
// logged-in server once (the frame signal), as the other scenes do.
TEST_F(SceneManagerTest, AQuitWhileAWorldLoadsTellsTheLoggedInServerOnce) {
    CGeneral& general = CGeneral::GetInstance();
    const int mode = general.m_iNetworkMode, testClient = general.m_iTestClient;
    const DWORD account = general.m_dwAccountNumber;
    general.m_iNetworkMode = 1;
    general.m_iTestClient = 0;
    general.m_dwAccountNumber = 42;
    CQMSocket::s_byConnected = 1;
    SetClientClosing(false);
    qmtest::ResetParserSocket();
    // Counts the frame signals sent so far. The key is split into its two bytes to match the
    // recorded pairs: a key of 0x1234 would be looked for as {0x12, 0x34}.
    const auto signals = [] {
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        const std::uint16_t key = MakeReceiveKey(eSUB_CMD_WORLD_FRAME_SIGNAL);
        const std::pair<std::uint8_t, std::uint8_t> signal{static_cast<std::uint8_t>(key >> 8),
                                                           static_cast<std::uint8_t>(key & 0xFF)};
        return std::count(sent.begin(), sent.end(), signal);
    };
    ASSERT_TRUE(scenes.ChangeSceneEx("LoadingScene", 0, 0.0f));
    ASSERT_GE(FramesUntilCurrent("LoadingScene", 0.0f), 0);
    g_spApplication = new QMFramework();
    scenes.Update(0.1f);
    EXPECT_EQ(signals(), 0) << "no quit asked for";
    EXPECT_FALSE(IsClientClosing());
    g_spApplication->Quit();
    // Two updates follow the quit, but one signal is expected: the second frame must not repeat it
    // although the loading scene is still current.
    scenes.Update(0.1f);
    scenes.Update(0.1f);
    EXPECT_TRUE(scenes.IsCurrentScene("LoadingScene"));
    EXPECT_TRUE(IsClientClosing());
    EXPECT_EQ(signals(), 1);
    g_spApplication = nullptr;
    CQMSocket::s_byConnected = 0;
    SetClientClosing(false);
    qmtest::ResetParserSocket();
    general.m_iNetworkMode = mode;
    general.m_iTestClient = testClient;
    general.m_dwAccountNumber = account;
}

// The render loop's hook lets the rendered context's depth-stencil target go.
TEST_F(SceneManagerTest, TheRenderHookClearsTheCurrentContextsDepthStencilTarget) {
    VisRenderContext_cl* context = VisRenderContext_cl::GetCurrentContext();
    ASSERT_NE(context, nullptr);
    // The smart pointer keeps the texture alive after the context has let it go, so the second
    // half can set it again.
    VSmartPtr<VTextureObject> depth = new VTextureObject("Depth", 64, 64, 1, 0, 0);
    context->SetDepthStencilTarget(depth.GetPtr());
    VisRenderLoopHelper_cl::TriggerRenderHook(kRenderHookOverlayEntry);
    EXPECT_EQ(context->GetDepthStencilTarget(), nullptr);
    // Without the manager's callbacks (after DeInit) the target stays.
    scenes.DeInit();
    context->SetDepthStencilTarget(depth.GetPtr());
    VisRenderLoopHelper_cl::TriggerRenderHook(kRenderHookOverlayEntry);
    EXPECT_EQ(context->GetDepthStencilTarget(), depth.GetPtr());
    // No hook will do it now, and the texture ends with this test, so the context must not go on
    // pointing to it.
    context->SetDepthStencilTarget(nullptr);
    scenes.Init();
}

TEST(SimpleSceneTest, DayTimeDividesMinutesBySixty) {
    std::tm local{};
    local.tm_hour = 12;
    local.tm_min = 30;
    // The result is a share of the day: 30 minutes are 0.5 h, so 12:30 gives 12.5 / 24, about
    // 0.52.
    EXPECT_FLOAT_EQ(SimpleScene::DayTimeOf(local), 12.5f / 24.0f);
    local.tm_hour = 23;
    local.tm_min = 59;
    // 23:59 gives (23 + 59/60) / 24, about 0.9993, so the last minute still lies below a full day.
    EXPECT_LT(SimpleScene::DayTimeOf(local), 1.0f);
}

}  // namespace
