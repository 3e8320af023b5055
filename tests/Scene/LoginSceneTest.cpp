// The login scene: the intro and the panel steps as the log, the current UI
// panel and the scene-change movie show them; the deadline of the own
// character's data on an injected clock; the pad-driven cursor as the engine
// window's messages show it; the intro skip keys.
#include <gtest/gtest.h>

#include "System/GameSoundSystem.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "Engine/VisVideo.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/CForceMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CWMAuthManager.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Support/LocalPlayer.h"
#include "Sound/VFmodManager.h"
#include "Support/TestSupport.h"
#include "System/CKeyboardBuffer.h"
#include "System/CommandLine.h"
#include "System/VisionAppAccess.h"
#include "System/GameVideoSystem.h"
#include "System/General.h"
#include "Support/ManualTimer.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/OutGameSceneChangePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/OutGame/ServerSelectPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Video/BandiVideo.h"
#include "Win32/WinMouseMessages.h"
#include "Win32/Window.h"
#include "../UI/UITestSupport.h"

namespace login_scene_test {

namespace {

using uitest::LogHas;

int LogCount(const std::string& part) {
    int n = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

std::string CurrentPanel() {
    QuillmarchPanelBase_cl* panel = UIManager::GetCurrentPanel();
    return panel ? panel->GetClassName() : "";
}

int SceneChangeCalls(int phase) {
    int n = 0;
    for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetSceneChange"))
        if (e.Arg(0).GetInt() == phase) ++n;
    return n;
}

class LoginSceneTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        VInputManagerPC::ResetDevices();
        CGeneral::GetInstance().m_iTestClient = 0;
        CGeneral::GetInstance().m_iAuto = 0;
        COptionManager::GetInstance().m_Control.useGamePad = 1;
    }
    void TearDown() override {
        if (scene.IsActivated()) scene.DeactivateScene();
        VInputManagerPC::ResetDevices();
        UIManagerTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.DoUpdateScene(0.1f);
    }
    // Activates and runs the intro until the log-in step is idle.
    void ToIdleLogin() {
        scene.ActivateScene();
        Frames(6);
        ASSERT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Login);
        ASSERT_EQ(scene.GetFlags(), 0u);
    }
    LoginScene scene;
};

TEST(LoginSceneSteps, NamesPanelsAndIntroStatesComeFromOneTable) {
    struct Case {
        int step;
        const char* name;
        const char* panel;
    };
    const Case cases[] = {
        {0, "VPanelStep_None", nullptr},
        {1, nullptr, nullptr},
        {3, "VPanelStep_Login", "LoginPanel_cl"},
        {4, "VPanelStep_ServerSelect", "ServerSelectPanel_cl"},
        {5, "VPanelStep_CharacterSelect", "CharacterSelectPanel_cl"},
        {7, "VPanelStep_Custormizing", "CharacterCustormizingPanel_cl"},
        {8, "VPanelStep_ClassConfirm", "CharacterCreatePanel_cl"},
        {9, "VPanelStep_End", nullptr},
        {10, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const char* name = LoginScene::GetPanelStepName(c.step);
        if (c.name)
            EXPECT_STREQ(name, c.name);
        else
            EXPECT_EQ(name, nullptr);
        const LoginScene::StepRow* row = LoginScene::FindStep(c.step);
        if (c.step < 0 || c.step > 9) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        if (c.panel)
            EXPECT_STREQ(row->panel, c.panel);
        else
            EXPECT_EQ(row->panel, nullptr);
    }
}

TEST_F(LoginSceneTest, TheLogoStartsOnTheThirdUpdateAndTheLoginPanelFollowsWithoutAMovie) {
    scene.ActivateScene();
    EXPECT_TRUE(LogHas("ActivateScene(LoginScene) Start..."));
    EXPECT_TRUE(LogHas("ActivateScene(LoginScene) End..."));
    EXPECT_EQ(scene.GetIntroState(), LoginScene::kIntroLogoDelay);
    Frames(2);
    EXPECT_EQ(scene.GetCurrentPanelStep(), VPanelStep_None);
    Frames(1);
    EXPECT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Logo);
    EXPECT_EQ(scene.GetIntroState(), LoginScene::kIntroLogo);
    // While the logo plays the sound system refuses new sounds.
    EXPECT_EQ(GameSoundSystem::GetInstance().GetMuteMode(), 1);
    // No video can be made here: the intro ends with a log line.
    EXPECT_EQ(scene.GetMovie(), nullptr);
    EXPECT_TRUE(LogHas("LoginScene::PlayIntroMovie() - no video (\\Movie\\Logo.avi)"));
    // The logo step has no name: its log lines show an empty text.
    EXPECT_TRUE(LogHas("_SetCurrentPanelStep : Before (VPanelStep_None), Current ()"));
    Frames(1);
    EXPECT_TRUE(scene.IsIntroDone());
    EXPECT_EQ(scene.GetReservedPanelStep(), VPanelStep_Login);
    EXPECT_TRUE(LogHas("SetLoginPanel (VPanelStep_Login), Enable ShiftEffect(FALSE)"));
    Frames(1);
    EXPECT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Login);
    EXPECT_EQ(scene.GetIntroState(), LoginScene::kIntroLoginMovie);
    EXPECT_EQ(GameSoundSystem::GetInstance().GetMuteMode(), 0) << "the login step plays sounds again";
    EXPECT_EQ(CurrentPanel(), "LoginPanel_cl");
    EXPECT_TRUE(LogHas("Shift the current panel (LoginPanel_cl)"));
    EXPECT_TRUE(scene.GetFlags() & LoginScene::kFlagEndEffect);
    Frames(1);
    EXPECT_EQ(scene.GetFlags(), 0u);
    EXPECT_EQ(scene.GetReservedPanelStep(), VPanelStep_None);
    EXPECT_TRUE(LogHas("SceneChange EndEffect : Complete"));
    // Without the effect the scene-change movie is never asked to play.
    EXPECT_EQ(SceneChangeCalls(0), 0);
}

// Activation: the play scene's in-game panel is loaded hidden once per
// process, and what a visit to the game left is reset.
// Every scene load deletes the videos. The logo the scene keeps playing is
// then gone: the intro ends, and what the scene does next never reaches the
// deleted movie (the sanitizer build would stop on that) nor the video that
// took its list id.
TEST_F(LoginSceneTest, ASceneLoadDuringTheLogoEndsTheIntroAndTouchesNoOtherVideo) {
    qmtest::TempDir root;
    qmtest::WriteFile(root / "Movie/Logo.avi", BandiVideoHeader::Make(64, 36, 10, 60000));
    qmtest::WriteFile(root / "Movie/Other.avi", BandiVideoHeader::Make(64, 36, 10, 60000));
    // The client root (the start directory) stays where the movies are found.
    const bool rootOnly = VisFile_cl::GetDataDirectories().empty();
    if (rootOnly) ASSERT_TRUE(VisFile_cl::AddDataDirectory("."));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.path().c_str()));
    BandiVideoLibrary::Reset();
    GameVideoSystem& videos = GameVideoSystem::GetInstance();
    scene.ActivateScene();
    Frames(3);
    ASSERT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Logo);
    // The logo of this root (the engine's data directories hold no "\Movie").
    scene.PlayIntroMovie("Movie/Logo.avi", 0, 0, 0, 0, false);
    GameVideo* logo = scene.GetMovie();
    ASSERT_NE(logo, nullptr);
    const int logoId = logo->GetId();
    Frames(2);
    EXPECT_FALSE(scene.IsIntroDone());  // a minute of logo

    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(scene.GetMovie(), nullptr);
    GameVideo* other = videos.PlayVideoA("Movie/Other.avi", 0, 0, 0, 0, true);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetId(), logoId);
    BandiVideoLibrary::ClearJournal();

    Frames(1);
    EXPECT_TRUE(scene.IsIntroDone());
    EXPECT_EQ(scene.GetReservedPanelStep(), VPanelStep_Login);
    // The log-in step drops the scene's movie (none now) and finds no login movie.
    Frames(2);
    EXPECT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Login);
    EXPECT_EQ(scene.GetMovie(), nullptr);
    ASSERT_EQ(videos.GetVideoCount(), 1);
    EXPECT_EQ(videos.GetVideo(0), other);
    EXPECT_TRUE(other->IsPlaying());
    for (const BandiVideoLibrary::Call& call : BandiVideoLibrary::GetJournal())
        EXPECT_NE(call.path, "Movie/Other.avi") << call.op;

    scene.DeactivateScene();
    EXPECT_EQ(videos.GetVideoCount(), 1);
    videos.Shutdown();
    VisFile_cl::RemoveDataDirectory(root.path().c_str());
    if (rootOnly) VisFile_cl::RemoveAllDataDirectories();
}

TEST_F(LoginSceneTest, ActivationPreloadsTheInGamePanelOnceAndResetsWhatTheGameLeft) {
    LoginScene::ForgetInGamePanelPreload();
    SceneManager::GetInstance().AddScene("PlayScene", new PlayScene);
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    qmtest::ScopedLocalPlayer me;
    me->ApplyEquipDisplayMode(1, true);
    CForceMgr::GetInstance().SetForceId(1);
    VGamePlugInSceneManager::GetInstance().SetRenderLoopLock(1);
    COptionManager::GetInstance().m_Graphic.antiAliasing = true;
    // What an earlier maze forced and what the user stored: the reset takes
    // the force off and pushes the stored values again.
    CGraphicOption& graphic = COptionManager::GetInstance().m_Graphic;
    const CGraphicOption stored = graphic;
    graphic.terrainVisibilityQuality = 2;
    graphic.shadowQuality = 1;
    graphic.gamma = 61;
    SystemOption::GetInstance().SetForceOption(0);
    SystemOption::GetInstance().ClearJournal();
    PlaySceneServices::Get().Reset();
    IVisApp_cl* app = GetOrCreateVisionApp();

    scene.ActivateScene();
    EXPECT_FALSE(VFmodManager::GlobalManager().GetSceneFlag());
    EXPECT_TRUE(app->GetAuxiliaryFlag());
    EXPECT_TRUE(LoginScene::IsInGamePanelPreloaded());
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(movie->IsVisible());
    EXPECT_FALSE(movie->IsHandlingInput());
    EXPECT_TRUE(panel->GetFlags() & UI_FLAG_PAUSE_WHEN_HIDDEN);
    EXPECT_NE(UIManager::GetCurrentPanel(), panel);
    EXPECT_EQ(me->GetEquipDisplayPlace(), 0);
    EXPECT_FALSE(CForceMgr::GetInstance().IsInForce());
    EXPECT_EQ(VGamePlugInSceneManager::GetInstance().GetRenderLoopLock(), 0);
    EXPECT_EQ(SystemOption::GetInstance().GetAntiAliasing(), 2);
    SystemOption& engine = SystemOption::GetInstance();
    EXPECT_EQ(engine.GetForceOption(), -1);
    EXPECT_EQ(engine.GetLastValue("SetTerrainVisibility"), 2);
    EXPECT_EQ(engine.GetLastValue("SetShadowQuality"), 1);
    EXPECT_EQ(engine.GetLastValue("SetGamma"), 61);
    graphic = stored;

    // Leaving sets the flags back and sorts the entities for the game.
    scene.DeactivateScene();
    EXPECT_TRUE(VFmodManager::GlobalManager().GetSceneFlag());
    EXPECT_FALSE(app->GetAuxiliaryFlag());
    EXPECT_EQ(Vision::Renderer().entitySortingCriterion, 1);
    // A second visit loads nothing again.
    panel->UnloadMovie();
    COptionManager::GetInstance().m_Graphic.antiAliasing = false;
    scene.ActivateScene();
    EXPECT_EQ(panel->GetMovieInstance(), nullptr);
    EXPECT_EQ(SystemOption::GetInstance().GetAntiAliasing(), 0);
    COptionManager::GetInstance().m_Graphic.antiAliasing = true;
}

// The log-in and server steps: only a first entry (not back from the
// character selection) asks for the sound notice and the publisher log-in.
TEST_F(LoginSceneTest, OnlyAFirstEntryTellsOfTheSoundErrorAndLogsInAtThePublisher) {
    ServerSelectPanel_cl* servers = FindUIPanel<ServerSelectPanel_cl>();
    ASSERT_NE(servers, nullptr);
    g_strHardwareId = "HID-1";
    g_strLoginToken = "token";
    struct Case {
        const char* name;
        VPanelStep before, step;
        int autoLogin;  // 0: the ID log-in
        const char* soundError;
        bool noticeShown;
        bool notice, publisherLogin;
    };
    const Case cases[] = {
        {"server select first", VPanelStep_Logo, VPanelStep_ServerSelect, 1, "device lost", false, true, true},
        {"back from the selection", VPanelStep_CharacterSelect, VPanelStep_ServerSelect, 1, "device lost", false, false,
         false},
        {"log-in from the selection", VPanelStep_CharacterSelect, VPanelStep_Login, 1, "device lost", false, false, true},
        {"no sound error", VPanelStep_Logo, VPanelStep_ServerSelect, 1, "", false, false, true},
        {"notice shown before", VPanelStep_Logo, VPanelStep_ServerSelect, 1, "device lost", true, false, true},
        {"ID log-in", VPanelStep_Logo, VPanelStep_ServerSelect, 0, "device lost", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginScene fresh;
        fresh.SetSoundNoticeShown(c.noticeShown);
        CGeneral::GetInstance().m_iAuto = c.autoLogin;
        VFmodManager::GlobalManager().SetLastError(c.soundError);
        CWMAuthManager::GetInstance().Reset();
        servers->SetSoundErrorNotice(false);
        fresh.OnTransitionPanelStep(c.before);
        fresh.OnTransitionPanelStep(c.step);
        EXPECT_EQ(servers->IsSoundErrorNoticePending(), c.notice);
        EXPECT_EQ(CWMAuthManager::GetInstance().IsLoginSent(), c.publisherLogin);
    }
    // Sent once: a second first entry sends nothing more.
    CWMAuthManager::GetInstance().Reset();
    CGeneral::GetInstance().m_iAuto = 1;
    CDebugLog::ClearAll();
    for (int i = 0; i < 2; ++i) {
        LoginScene fresh;
        fresh.OnTransitionPanelStep(VPanelStep_ServerSelect);
    }
    EXPECT_EQ(LogCount("send_eSUB_CMD_LOGIN_FOR_WM"), 1);
    // Without the launcher's values there is nothing to send.
    CWMAuthManager::GetInstance().Reset();
    g_strLoginToken.clear();
    LoginScene fresh;
    fresh.OnTransitionPanelStep(VPanelStep_ServerSelect);
    EXPECT_FALSE(CWMAuthManager::GetInstance().IsLoginSent());
    g_strHardwareId.clear();
    VFmodManager::GlobalManager().SetLastError("");
    CWMAuthManager::GetInstance().Reset();
}

// The steps that show the background world put the camera at its marker;
// the logo's wait turns the scene's rendering off and the logo on again.
TEST_F(LoginSceneTest, BackgroundStepsPlaceTheCameraAndTheLogoSwitchesTheSceneRendering) {
    g_spMainCamera = new CLogicCamera_cl();
    VisBaseEntity_cl* marker = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3(5.0f, 6.0f, 7.0f));
    ASSERT_NE(marker, nullptr);
    marker->SetObjectKey("Camera_Position");
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    ASSERT_NE(context, nullptr);
    struct Case {
        VPanelStep step;
        bool placed;
    };
    const Case cases[] = {{VPanelStep_None, true},        {VPanelStep_CharacterSelect, true},
                          {VPanelStep_ClassSelect, true}, {VPanelStep_Custormizing, true},
                          {VPanelStep_Login, false},      {VPanelStep_ClassConfirm, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        g_spMainCamera->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
        scene.OnTransitionPanelStep(c.step);
        EXPECT_EQ(g_spMainCamera->GetPosition() == hkvVec3(5.0f, 6.0f, 7.0f), c.placed);
    }
    scene.OnTransitionPanelStep(VPanelStep_None);
    EXPECT_EQ(context->GetRenderFlags() & 0x1u, 0u);
    scene.OnTransitionPanelStep(VPanelStep_Logo);
    EXPECT_EQ(context->GetRenderFlags() & 0x1u, 0x1u);
    VisGame_cl::RemoveEntity(marker);
    g_spMainCamera = nullptr;
}

// While the login movie runs the plug-in's scene runs on: an event box at
// the origin is entered.
TEST_F(LoginSceneTest, TheLoginMovieKeepsThePluginSceneRunning) {
    struct BoxCalls : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl*) override { ++calls; }
        int calls = 0;
    } handler;
    VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
    plugin.OnCollisionEventObjectCallBack.RegisterCallback(&handler);
    ToIdleLogin();
    auto box = std::make_unique<VEventBox>(0, 77, hkvVec3());
    box->SetSize(hkvVec3(100.0f, 100.0f, 100.0f));
    plugin.AddEventObject(std::move(box));
    Frames(2);
    EXPECT_EQ(handler.calls, 1);  // entered once, and stays inside
    plugin.ClearEventObjects();
    plugin.OnCollisionEventObjectCallBack.DeregisterCallback(&handler);
}

TEST_F(LoginSceneTest, TheFirstStepAfterTheIntroFollowsTheConfiguration) {
    struct Case {
        int testClient;
        int autoLogin;
        VPanelStep expected;
    };
    const Case cases[] = {
        {0, 0, VPanelStep_Login},
        {0, 1, VPanelStep_ServerSelect},
        {1, 0, VPanelStep_TestClient},
    };
    for (const Case& c : cases) {
        LoginScene fresh;
        CGeneral::GetInstance().m_iTestClient = c.testClient;
        CGeneral::GetInstance().m_iAuto = c.autoLogin;
        fresh.ActivateScene();
        for (int i = 0; i < 4; ++i) fresh.DoUpdateScene(0.1f);
        EXPECT_EQ(fresh.GetReservedPanelStep(), c.expected) << c.testClient << " " << c.autoLogin;
        fresh.DeactivateScene();
    }
}

TEST_F(LoginSceneTest, ASkipKeyEndsThePlayingLogo) {
    scene.ActivateScene();
    Frames(3);
    ASSERT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Logo);
    // Keyboard control 222 is the second alternative of the skip trigger.
    VInputMap* map = scene.GetInputMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetTriggerState(LoginScene::kTriggerSkip), 0.0f);
    VInputManagerPC::GetKeyboard().SetControlValue(222, 1.0f);
    EXPECT_EQ(map->GetTriggerState(LoginScene::kTriggerSkip), 1.0f);
    VInputManagerPC::GetKeyboard().SetControlValue(222, 0.0f);
    VInputManagerPC::GetMouse().SetControlValue(100, 1.0f);
    EXPECT_EQ(map->GetTriggerState(LoginScene::kTriggerSkipMouse), 1.0f);
    const VInputOptions* options = map->GetMappedOptions(LoginScene::kTriggerSkip, 0);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->bOnceOnKeyDown);
    EXPECT_EQ(options->iOffValue, -1);
}

TEST_F(LoginSceneTest, PanelRequests) {
    ToIdleLogin();
    CDebugLog::ClearAll();
    UiMovie::ClearJournal();
    // The current step again: nothing, not even a log line.
    scene.SetLoginPanel(VPanelStep_Login, true);
    EXPECT_EQ(scene.GetFlags(), 0u);
    EXPECT_EQ(LogCount("SetLoginPanel"), 0);
    // A second request with the effect while the start effect runs replaces
    // the step and does not start the effect again.
    scene.SetLoginPanel(VPanelStep_ServerSelect, true);
    auto* change = FindUIPanel<OutGameSceneChangePanel_cl>();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->IsMovieLoaded());
    // The movie's load event binds its root.
    UiMovie::FireExternalInterface(change->GetMovieInstance(), "onLoadOutGameSceneChange",
                                   {UiMovie::Root(change->GetMovieInstance())});
    scene.SetLoginPanel(VPanelStep_CharacterSelect, true);
    EXPECT_EQ(scene.GetReservedPanelStep(), VPanelStep_CharacterSelect);
    EXPECT_EQ(SceneChangeCalls(0), 0);
    // Nothing moves until the start effect reports its end.
    Frames(2);
    EXPECT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Login);
    UiMovie::FireExternalInterface(change->GetMovieInstance(), "onFinishedStartEffect");
    EXPECT_TRUE(change->IsBeginDone());
    Frames(1);
    EXPECT_EQ(scene.GetCurrentPanelStep(), VPanelStep_CharacterSelect);
    EXPECT_EQ(scene.GetBeforePanelStep(), VPanelStep_Login);
    EXPECT_EQ(CurrentPanel(), "CharacterSelectPanel_cl");
    EXPECT_EQ(scene.GetIntroState(), LoginScene::kIntroNone);
    EXPECT_TRUE(LogHas("SceneChange StartEffect : Complete"));
    EXPECT_EQ(SceneChangeCalls(1), 1);
    // The end effect runs until it reports its end.
    Frames(2);
    EXPECT_TRUE(scene.GetFlags() & LoginScene::kFlagEndEffect);
    UiMovie::FireExternalInterface(change->GetMovieInstance(), "onFinishedEndEffect");
    EXPECT_TRUE(change->IsEndDone());
    Frames(1);
    EXPECT_EQ(scene.GetFlags(), 0u);
    EXPECT_EQ(scene.GetReservedPanelStep(), VPanelStep_None);
}

TEST_F(LoginSceneTest, TheCharacterDataIsRequestedOnceTheDeadlinePasses) {
    ToIdleLogin();
    qmtest::ScopedManualTimer timer;
    timer.Set(100.0f);
    scene.SetDBLoadSyncDeadline(105.0f);
    Frames(1);
    EXPECT_EQ(scene.GetDBLoadSyncDeadline(), 105.0f);
    timer.Set(105.5f);
    Frames(1);
    EXPECT_EQ(scene.GetDBLoadSyncDeadline(), 0.0f);
    EXPECT_EQ(LogCount("Not packet recieve!!! (eSUB_CMD_CHARACTER_DB_LOAD_SYNC)"), 1);
    Frames(1);
    EXPECT_EQ(LogCount("Not packet recieve!!!"), 1);
}

TEST_F(LoginSceneTest, WithoutAnInputMapNoKeysAreMapped) {
    EXPECT_FALSE(scene.MapLoginKeys());
    EXPECT_TRUE(LogHas("Error : InputMap is not a allocation 'new InputMap'. do not key mapping!!"));
}

TEST(LoginScenePad, LayoutsByDeviceName) {
    struct Case {
        const char* name;
        unsigned trigger92;
        unsigned trigger97;
    };
    const Case cases[] = {
        {"Controller (XBOX 360 For Windows)", 26, 25},
        {"xBoX One", 26, 25},
        {"Vantoro Pad", 27, 25},
        {"vantoro pad", 26, 24},
        {"Generic USB Joystick", 26, 24},
        {"", 26, 24},
    };
    for (const Case& c : cases) {
        const LoginScene::PadLayoutRow& row = LoginScene::FindPadLayout(c.name);
        EXPECT_EQ(row.controls[0], c.trigger92) << c.name;
        EXPECT_EQ(row.controls[5], c.trigger97) << c.name;
    }
}

class LoginScenePadTest : public LoginSceneTest {
protected:
    void SetUp() override {
        LoginSceneTest::SetUp();
        VGamepadPC& pad = VInputManagerPC::GetPad(0);
        pad.SetName("Xbox Controller");
        pad.SetConnected(true);
        COptionManager::GetInstance().m_Control.useGamePad = 0;
        CGeneral::GetInstance().m_byFeatureSwitch[LoginScene::kGamePadFeature] = 1;
        ToIdleLogin();
        VInputManagerPC::GetMouse().SetPosition(100.0f, 200.0f);
        Vision::Video::GetWindow()->sent.clear();
    }
    static std::vector<UINT> Messages() {
        std::vector<UINT> out;
        for (const WindowStub::SentMessage& m : Vision::Video::GetWindow()->sent) out.push_back(m.message);
        return out;
    }
};

TEST_F(LoginScenePadTest, TheStickMovesTheCursorTenPixelsOrOneWhileSlowed) {
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    pad.SetControlValue(10, 1.0f);  // right
    pad.SetControlValue(7, 1.0f);   // up
    Frames(1);
    VMousePC& mouse = VInputManagerPC::GetMouse();
    EXPECT_EQ(mouse.GetControlValue(CT_MOUSE_ABS_X), 110.0f);
    EXPECT_EQ(mouse.GetControlValue(CT_MOUSE_ABS_Y), 190.0f);
    pad.SetControlValue(14, 1.0f);  // the slow button of the xbox layout
    Frames(1);
    EXPECT_EQ(mouse.GetControlValue(CT_MOUSE_ABS_X), 111.0f);
    EXPECT_EQ(mouse.GetControlValue(CT_MOUSE_ABS_Y), 189.0f);
    // Inside the dead zone the stick does nothing.
    pad.SetControlValue(14, 0.0f);
    pad.SetControlValue(10, 0.2f);
    pad.SetControlValue(7, 0.0f);
    Frames(1);
    EXPECT_EQ(mouse.GetControlValue(CT_MOUSE_ABS_X), 111.0f);
}

TEST_F(LoginScenePadTest, AHeldButtonSendsOneDownAndOnReleaseOneUpThenOneMove) {
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    pad.SetControlValue(15, 1.0f);  // left button of the xbox layout
    Frames(5);
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_LBUTTONDOWN});
    const WindowStub::SentMessage down = Vision::Video::GetWindow()->sent.front();
    EXPECT_EQ(down.wParam, MK_LBUTTON);
    EXPECT_EQ(down.lParam, (200 << 16) | 100);
    pad.SetControlValue(15, 0.0f);
    Frames(3);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}));
    Vision::Video::GetWindow()->sent.clear();
    pad.SetControlValue(25, 1.0f);  // right button
    Frames(1);
    pad.SetControlValue(25, 0.0f);
    Frames(1);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE}));
}

TEST_F(LoginScenePadTest, APadOffMeansNoCursorAndTheOptionFallsBack) {
    LoginScene other;
    VInputManagerPC::GetPad(0).SetConnected(false);
    COptionManager::GetInstance().m_Control.useGamePad = 0;
    other.ActivateScene();
    EXPECT_EQ(COptionManager::GetInstance().m_Control.useGamePad, 1);
    EXPECT_FALSE(g_bGamePadConnected);
    EXPECT_FALSE(other.GetInputMap()->IsMapped(LoginScene::kTriggerPadCursorX, 0));
    other.DeactivateScene();
}

TEST_F(LoginScenePadTest, ThePadSetUpRegistersThePadTriggersWithTheUIKit) {
    EXPECT_FALSE(UiMovie::Find(UiMovie::EntryKind::Manager, nullptr, "RegisterGamePadTrigger").empty());
}

// The connection watch: a box when the pad comes, one when it goes while it
// is in use (its answer stops the use), none when nothing changed.
TEST_F(LoginSceneTest, TheConnectionWatchTellsOfThePadComingAndGoing) {
    ToIdleLogin();
    ASSERT_NE(uitest::ShowPanel("LoginPanel_cl"), nullptr);  // it hosts the boxes
    COptionManager& options = COptionManager::GetInstance();
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    options.m_Control.useGamePad = 1;
    pad.SetConnected(false);
    options.WatchGamePadConnection();  // a known state: no pad
    CDebugLog::ClearAll();
    auto boxes = [] { return uitest::LogLinesWith("OpenMessageBox>> ").size(); };
    pad.SetConnected(true);
    options.WatchGamePadConnection();
    options.WatchGamePadConnection();
    EXPECT_EQ(boxes(), 1u);
    EXPECT_TRUE(options.GetLastPadState());
    pad.SetConnected(false);
    options.WatchGamePadConnection();  // not in use: nothing shown
    EXPECT_EQ(boxes(), 1u);
    EXPECT_FALSE(options.GetLastPadState());
    pad.SetConnected(true);
    options.WatchGamePadConnection();
    options.m_Control.useGamePad = 0;
    pad.SetConnected(false);
    options.WatchGamePadConnection();
    ASSERT_EQ(boxes(), 3u);
    // The box's id as the dialog gave it.
    const std::string line = uitest::LogLinesWith("OpenMessageBox>> ").back();
    int id = 0;
    ASSERT_EQ(std::sscanf(line.substr(line.find("box ")).c_str(), "box %d", &id), 1) << line;
    EXPECT_TRUE(uitest::AnswerBox(id, 0)) << line;
    EXPECT_EQ(options.m_Control.useGamePad, 1);
}

TEST_F(LoginSceneTest, KeysGoToTheKeyboardBuffer) {
    CKeyboardBuffer buffer;
    CKeyboardBuffer* saved = g_pKeyboardBuffer;
    g_pKeyboardBuffer = &buffer;
    static std::vector<int> seen;
    seen.clear();
    CKeyboardBuffer::SetDispatcher([](int code, int state) { seen.push_back(code * 10 + state); });
    scene.OnKeyInput(0, 127 + 65);
    scene.OnKeyInput(1, 127 + 65);
    g_pKeyboardBuffer = saved;
    CKeyboardBuffer::SetDispatcher(nullptr);
    EXPECT_EQ(seen, (std::vector<int>{(127 + 65) * 10 + 0, (127 + 65) * 10 + 1}));
}

}  // namespace

}  // namespace login_scene_test
