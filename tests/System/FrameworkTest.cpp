// The application object: video set-up from the flags, field of view, first
// volume and the frame profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/VInputManager.h"
#include "Engine/VStreamProcessor.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisLightSource.h"
#include "Engine/VisError.h"
#include "Engine/VisMessage.h"
#include "Engine/VisPlugin.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/VisionAppHelpers.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Physics/vHavokAiModule.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "System/VGameTimer.h"
#include "Win32/Dialogs.h"
#include "Win32/Process.h"
#include "Win32/Time.h"

namespace {

class Framework : public ::testing::Test {
protected:
    void SetUp() override {
        cwd = std::make_unique<qmtest::ScopedCurrentDirectory>(root.path());
        VBaseAppHelpers::SetApplicationDir(root.path().c_str());
        ResetGlobals();
        VisError_cl::ClearJournal();
        VisMessage_cl::ClearPrinted();
        CDebugLog::ClearAll();
        app = new QMFramework();
    }
    void TearDown() override {
        if (app->IsAppInitialized()) app->DeInitialize();
        app = nullptr;
        VisPluginManager_cl::UnloadAllEnginePlugins();
        ResetGlobals();
        cwd.reset();
    }
    // The globals the frame profile and the video set-up read, as a fresh
    // client has them. The configuration object is made here, before the log
    // is cleared, whichever test ran before: made first inside a profile
    // window, its start-up lines would land in the window's log, and made in
    // a root whose "General.ini" turns the tick times on (the sample's does),
    // every window would report.
    static void ResetGlobals() {
        CGeneral::GetInstance().m_bTickTime = false;
        COptionManager::GetInstance() = COptionManager();
        QMFramework::SetAdapterModes({{1280, 720}, {1600, 900}, {1920, 1080}});
        Win32Clock::SetManual(false);
    }
    qmtest::TempDir root;
    std::unique_ptr<qmtest::ScopedCurrentDirectory> cwd;
    VSmartPtr<QMFramework> app;
};

struct FovCase {
    int width, height;
    bool veryWide;
};
class FieldOfView : public Framework, public ::testing::WithParamInterface<FovCase> {};
TEST_P(FieldOfView, OnlyVeryWideScreensChangeIt) {
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, GetParam().width, GetParam().height, 0x112, 5));
    EXPECT_EQ(app->IsVeryWideScreen(), GetParam().veryWide);
    // The main render context keeps the engine's field of view, or gets the
    // vertical one with the horizontal one derived.
    float fovX = -1.0f, fovY = -1.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetFOV(fovX, fovY);
    EXPECT_FLOAT_EQ(fovX, GetParam().veryWide ? 0.0f : VisRenderContext_cl::kDefaultFovX);
    EXPECT_FLOAT_EQ(fovY, GetParam().veryWide ? 73.73979f : 0.0f);
    EXPECT_EQ(app->GetEngineThreadCount(), 4);
}
INSTANTIATE_TEST_SUITE_P(Cases, FieldOfView,
                         ::testing::Values(FovCase{3440, 1440, false}, FovCase{5760, 1080, true}, FovCase{1280, 0, false}));

struct ResolutionCase {
    std::vector<VDisplayMode> modes;
    int width, height;
    int expectW, expectH;
    bool warned;
};
class FullScreenCheck : public Framework, public ::testing::WithParamInterface<ResolutionCase> {};
TEST_P(FullScreenCheck, ComparesPixelCounts) {
    const auto& c = GetParam();
    QMFramework::SetAdapterModes(c.modes);
    ASSERT_TRUE(app->Initialize(nullptr, QM_CREATE_FULLSCREEN | QM_CREATE_CHECK_RESOLUTION, c.width, c.height, 0x113, 5));
    const auto& video = app->GetAppConfig().m_videoConfig;
    EXPECT_TRUE(video.m_bFullScreen);
    EXPECT_EQ(video.m_iXRes, c.expectW);
    EXPECT_EQ(video.m_iYRes, c.expectH);
    EXPECT_EQ(COptionManager::GetInstance().m_Graphic.width, c.expectW);
    const auto& journal = VisError_cl::Journal();
    const bool warned = std::any_of(journal.begin(), journal.end(),
                                    [](const auto& m) { return m.kind == VisError_cl::Message::Warning; });
    EXPECT_EQ(warned, c.warned);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FullScreenCheck,
    ::testing::Values(ResolutionCase{{{1280, 720}, {1920, 1080}}, 1920, 1080, 1920, 1080, false},
                      ResolutionCase{{{1280, 1024}, {1600, 900}}, 1920, 1080, 1600, 900, true},
                      ResolutionCase{{{1600, 810}}, 1440, 900, 1440, 900, false},  // same pixel count
                      ResolutionCase{{}, 1920, 1080, 1920, 1080, true}));          // no modes: keeps the size

TEST_F(Framework, WindowStyleAndMultisampling) {
    ASSERT_TRUE(app->Initialize(nullptr, QM_CREATE_BORDERLESS | QM_CREATE_VSYNC | QM_CREATE_MULTISAMPLE_2 |
                                             QM_CREATE_MULTISAMPLE_1, 1280, 720, 0x112, 5));
    const auto& video = app->GetAppConfig().m_videoConfig;
    EXPECT_EQ(video.m_eMultiSample, 2);
    EXPECT_TRUE(video.m_bWaitVRetrace);
    EXPECT_TRUE(video.m_windowConfig.m_bBorderless);
    EXPECT_EQ(video.m_windowConfig.m_iStyle, 0x800000u);
    EXPECT_EQ(video.m_windowConfig.m_title, "Quillmarch");
    EXPECT_EQ(app->GetAppConfig().m_iInitFlags, 0x112u);
}

TEST_F(Framework, InitialVolumeFollowsTheSoundOption) {
    auto& sound = COptionManager::GetInstance().m_Sound;
    sound.soundOn = true;
    sound.soundVolume = 40;
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    EXPECT_FLOAT_EQ(app->GetInitialVolume(), 0.4f);
    app->DeInitialize();
    sound.soundOn = false;
    app = new QMFramework();
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    EXPECT_FLOAT_EQ(app->GetInitialVolume(), 0.0f);
}

// The stream processor is started with the video set-up; the navigation
// module is connected to the physics world while the engine runs.
TEST_F(Framework, StreamProcessorAndNavigationModule) {
    const int streamStarts = VStreamProcessor::GetInitializeCount();
    vHavokAiModule& navigation = *vHavokAiModule::GetInstance();
    const int connects = navigation.GetConnectCount();
    const int disconnects = navigation.GetDisconnectCount();
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    EXPECT_EQ(VStreamProcessor::GetInitializeCount(), streamStarts + 1);
    EXPECT_EQ(VStreamProcessor::GetMode(), 1);
    EXPECT_TRUE(navigation.IsConnectedToPhysicsWorld());
    EXPECT_EQ(navigation.GetConnectCount(), connects + 1);
    app->DeInitialize();
    EXPECT_FALSE(navigation.IsConnectedToPhysicsWorld());
    EXPECT_EQ(navigation.GetDisconnectCount(), disconnects + 1);
}

// The main thread's ideal processor is processor 0 (recorded: this platform
// keeps none).
TEST_F(Framework, TheMainThreadPrefersProcessorZero) {
    Win32Process::ClearIdealProcessorCalls();
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    const auto calls = Win32Process::GetIdealProcessorCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, GetCurrentThread());
    EXPECT_EQ(calls[0].processor, 0u);
    Win32Process::ClearIdealProcessorCalls();
}

// An engine that does not start: the mouse goes down first when the input
// manager came up, then the box, and the initialisation fails.
TEST_F(Framework, AFailedEngineStartTakesTheMouseDownBeforeItsBox) {
    for (const bool inputUp : {true, false}) {
        SCOPED_TRACE(inputUp);
        VInputManagerPC::GetMouse().Reset();
        Win32Dialogs::ClearJournal();
        VisionApp_cl::FailNextEngineStart(inputUp);
        VSmartPtr<QMFramework> failing = new QMFramework();
        EXPECT_FALSE(failing->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
        EXPECT_FALSE(failing->IsAppInitialized());
        EXPECT_EQ(VInputManagerPC::GetMouse().GetDeInitCalls(), inputUp ? 1 : 0);
        const auto& boxes = Win32Dialogs::Journal();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Failed to initialize the engine");
        if (Vision::GetApplication() == failing.GetPtr()) Vision::SetApplication(nullptr);
        failing = nullptr;
    }
    VInputManagerPC::SetInitialized(false);
    Win32Dialogs::ClearJournal();
}

// The scene set-up: the debug displays off, anisotropy 8, the shadow light's
// component, and each entity's configuration, light-grid sampling, shadow
// bit and light mask.
TEST_F(Framework, SceneSetUpPreparesTheRendererTheShadowLightAndTheEntities) {
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    VisRendererState& renderer = Vision::Renderer();
    renderer.physicsVisualization = renderer.debugDisplays[0] = renderer.debugDisplays[1] = true;
    renderer.maxAnisotropy = 1;
    VSmartPtr<VisLightSource_cl> first = new VisLightSource_cl();
    VSmartPtr<VisLightSource_cl> sun = new VisLightSource_cl();
    const int sunIndex = VisLightSource_cl::GetLightSourceCount() - 1;

    // Without a light index nothing gets a shadow map.
    app->SetupScene(-1);
    EXPECT_FALSE(renderer.physicsVisualization);
    EXPECT_FALSE(renderer.debugDisplays[0]);
    EXPECT_FALSE(renderer.debugDisplays[1]);
    EXPECT_EQ(renderer.maxAnisotropy, 8);
    EXPECT_TRUE(sun->Components().empty());

    // The entities: an animated one whose configuration samples the light
    // grid, one whose configuration does not, a plain water surface that
    // casts no shadow.
    VTypeManager::RegisterType(V_RUNTIME_CLASS(VisBaseEntity_cl));
    auto* lit = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    auto* dark = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    auto* water = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    ASSERT_TRUE(lit && dark && water);
    VSmartPtr<VisAnimConfig_cl> litConfig = new VisAnimConfig_cl(VisAnimConfig_cl::VERTEX);
    litConfig->SetFlags(0x1);
    litConfig->SetVertexInput(VisVertexAnimControl_cl::Create(nullptr, true, 1.0f, true));
    lit->SetAnimConfig(litConfig.GetPtr());
    VSmartPtr<VisAnimConfig_cl> darkConfig = new VisAnimConfig_cl(VisAnimConfig_cl::SKELETAL);
    dark->SetAnimConfig(darkConfig.GetPtr());
    dark->SetLightGridSamplePosition(true, hkvVec3(1.0f, 2.0f, 3.0f));
    dark->SetRenderBitmask(0x0F);
    water->SetCastShadows(false);
    qmtest::WriteFile(root / "Models/Water01.MODEL", "water mesh");
    water->SetMesh(VisGame_cl::LoadDynamicMesh("Models/Water01.MODEL", true, true));
    ASSERT_NE(water->GetMesh(), nullptr);

    app->SetupScene(sunIndex);
    // The light of the index, and only it, casts the directional shadows.
    EXPECT_TRUE(first->Components().empty());
    ASSERT_EQ(sun->Components().size(), 1u);
    auto* shadows = dynamic_cast<VShadowMapComponentDirectional*>(sun->Components().front());
    ASSERT_NE(shadows, nullptr);
    EXPECT_EQ(shadows->GetCascadeCount(), 2);
    EXPECT_FLOAT_EQ(shadows->GetCascadeRange(0), 512.0f);
    EXPECT_FLOAT_EQ(shadows->GetCascadeRange(1), 2048.0f);
    EXPECT_EQ(shadows->GetShadowMappingMode(), VShadowMapComponentDirectional::SHADOW_MAPPING_MODE_DEFAULT);
    EXPECT_EQ(shadows->GetShadowMapSize(), 2048);
    EXPECT_EQ(shadows->GetGeometryTypes(), 253u);

    EXPECT_EQ(litConfig->GetFlags(), 0x1u | 0x4u | 0x8u);
    EXPECT_FALSE(litConfig->HasVertexAnimResult());
    EXPECT_TRUE(lit->UsesLightGridSamplePosition());
    EXPECT_EQ(lit->GetLightGridSamplePosition(), hkvVec3(0.0f, 0.0f, 80.0f));
    EXPECT_EQ(darkConfig->GetFlags(), 0x4u | 0x8u);
    EXPECT_FALSE(dark->UsesLightGridSamplePosition());
    EXPECT_EQ(dark->GetRenderBitmask(), 0x1Fu);  // casts shadows: bit 0x10 set
    EXPECT_FALSE(water->UsesLightGridSamplePosition());  // no configuration: left alone
    EXPECT_EQ(water->GetRenderBitmask() & 0x10u, 0u);
    EXPECT_EQ(water->GetLightInfluenceBitmask(), 0u);
    EXPECT_EQ(lit->GetLightInfluenceBitmask(), 0xFFFFFFFFu);
    for (auto* entity : {lit, dark, water}) VisGame_cl::RemoveEntity(entity);
    VisGame_cl::FreeRemovedEntities();
}

// The overlay line printed by the last frame profile.
std::string LastOverlay() {
    const auto printed = VisMessage_cl::GetPrinted();
    if (printed.empty()) return "<none>";
    const auto& last = printed.back();
    return std::to_string(last.layer) + " (" + std::to_string(last.x) + "," + std::to_string(last.y) + ") " +
           last.text;
}

TEST_F(Framework, DataDirectoriesAndFrameOperation) {
    EXPECT_FALSE(app->RunFrame());  // not initialised
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    EXPECT_TRUE(app->RunFrame());
    app->Quit();
    EXPECT_FALSE(app->RunFrame());
}

// Runs `frames` profiles of `tickMs` each and returns the log lines written.
std::vector<std::string> Profile(QMFramework& app, int frames, DWORD tickMs) {
    VGameTimer* timer = static_cast<VGameTimer*>(Vision::GetTimer());
    for (int i = 0; i < frames; ++i) {
        Win32Clock::AdvanceMilliseconds(tickMs);
        timer->SetTimeDifference(static_cast<float>(tickMs) / 1000.0f);
        FrameTimingRecord r{};
        r[6] = 1;
        r[7] = 2;
        app.FrameProfile(r);
    }
    return CDebugLog::GetHistory();
}

TEST_F(Framework, ProfileReportOnlyWhenAWindowsWorstTickBeatsEveryEarlierOne) {
    Win32Clock::SetManual(true);
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    Vision::SetTimer(new VGameTimer(true));
    CGeneral::GetInstance().m_bTickTime = true;
    COptionManager::GetInstance().m_Game.showFPS = true;
    CDebugLog::ClearAll();

    auto log = Profile(*app, 10, 100);  // one second of 100 ms ticks: first report
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "FPS : 10.0 (10.0 0.000 0.100)");  // the first tick starts the clock
    EXPECT_EQ(log[1].rfind("TPS List:  1-0(1:2/0 0:0/0) 2-100(1:2/0 0:0/0)", 0), 0u);
    EXPECT_EQ(log[2],
              "Tick(0.100) : AppRun(0.000) PrevMgr(0.000) Community(0.000) World(0.000) Party(0.000) Packet(0.001, "
              "2:0) AsyncPacket(0.000, 0,0) AsyncLoad(0.000) Object(0.000) Scene(0.000) AutoBot(0.000)");
    EXPECT_EQ(LastOverlay(), "1 (10,10) FPS : 10.0 (10.0 0.000 0.100)");

    CDebugLog::ClearAll();
    EXPECT_TRUE(Profile(*app, 10, 100).empty());  // no worse than before: no report
    EXPECT_EQ(Profile(*app, 4, 250).size(), 3u);  // worse: a report
}

// The chat switch of the deferred messages starts the statistics afresh.
TEST_F(Framework, ResetFrameStatisticsForgetsTheShownReport) {
    Win32Clock::SetManual(true);
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    Vision::SetTimer(new VGameTimer(true));
    CGeneral::GetInstance().m_bTickTime = true;
    Profile(*app, 4, 250);
    EXPECT_FLOAT_EQ(app->GetShownLongestFrameSeconds(), 0.25f);
    EXPECT_FLOAT_EQ(app->GetShownLowestFramesPerSecond(), 4.0f);
    app->ResetFrameStatistics();
    EXPECT_FLOAT_EQ(app->GetLowestFramesPerSecond(), 1000.0f);
    EXPECT_FLOAT_EQ(app->GetShownLowestFramesPerSecond(), 1000.0f);
    EXPECT_FLOAT_EQ(app->GetShownShortestFrameSeconds(), 10.0f);
    EXPECT_FLOAT_EQ(app->GetShownLongestFrameSeconds(), 0.0f);
    // The next window reports again, as after start-up.
    CDebugLog::ClearAll();
    EXPECT_EQ(Profile(*app, 4, 250).size(), 3u);
}

TEST_F(Framework, NoReportWithoutTickTime) {
    Win32Clock::SetManual(true);
    ASSERT_TRUE(app->Initialize(nullptr, 0x100, 1280, 720, 0x112, 5));
    Vision::SetTimer(new VGameTimer(true));
    COptionManager::GetInstance().m_Game.showFPS = true;
    CDebugLog::ClearAll();
    EXPECT_EQ(Profile(*app, 20, 100), std::vector<std::string>{});
    EXPECT_EQ(LastOverlay(), "1 (10,10) FPS : 10.0");
    EXPECT_EQ(VisMessage_cl::GetPrinted().size(), 20u);  // one line per frame
    COptionManager::GetInstance().m_Game.showFPS = false;
    VisMessage_cl::ClearPrinted();
    Profile(*app, 5, 100);
    EXPECT_TRUE(VisMessage_cl::GetPrinted().empty());
}

}  // namespace
