// Start-up, the timed frame, the one-second timer and shutdown, run in a copy
// of the sample client root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Scene/SectorHandler.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CKeyboardBuffer.h"
#include "System/EtcWindowMessageHandler.h"
#include "Engine/IVTimer.h"
#include "Engine/VAction.h"
#include "Engine/VisFile.h"
#include "Engine/VisPlugin.h"
#include "Engine/VisShaderFXLibManager.h"
#include "Engine/Vision.h"
#include "Engine/VisionAppHelpers.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Physics/vHavokAiModule.h"
#include "System/ResourceManagers.h"
#include "UI/Framework/UIManager.h"
#include "Support/TestSupport.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"
#include "Win32/Time.h"
#include "Win32/Window.h"
#include "Support/TestPaths.h"

namespace lifecycle_test {

namespace {

constexpr std::uint64_t kSecond = 1000000000ull;

struct StageEvent {
    EClientStage stage;
    float dt;
};
std::vector<StageEvent> g_stages;
void RecordStage(EClientStage stage, float dt) { g_stages.push_back({stage, dt}); }

std::vector<EClientStage> Stages() {
    std::vector<EClientStage> out;
    for (const auto& e : g_stages) out.push_back(e.stage);
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
        cwd = std::make_unique<qmtest::ScopedCurrentDirectory>(root.path());
        VBaseAppHelpers::SetApplicationDir(root.path().c_str());
        CGeneral& g = CGeneral::GetInstance();
        std::snprintf(g.m_szRootDirectory, sizeof(g.m_szRootDirectory), "%s", root.path().c_str());
        g.m_iFileArchive = 0;
        g.m_iNetworkMode = 0;
        g.m_iTestClient = 1;
        g.m_bTickTime = false;
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(50000);
        Win32Clock::SetCounter(10 * kSecond);
        Win32Process::ClearShellJournal();
        Win32Window::ResetAll();
        CDebugLog::ClearAll();
        SetMinimumFrameTime(0.0083264f);
        g_stages.clear();
        SetClientStageObserver(RecordStage);
    }
    void TearDown() override {
        SetClientStageObserver(nullptr);
        g_spApplication = nullptr;
        Win32Clock::KillAllTimers();
        Win32Clock::SetManual(false);
        cwd.reset();
    }
    // Runs a frame after the counter moved by `seconds`.
    bool Frame(double seconds) {
        Win32Clock::AdvanceCounter(static_cast<std::uint64_t>(seconds * kSecond));
        return RunClientFrame();
    }

    qmtest::TempDir root;
    std::unique_ptr<qmtest::ScopedCurrentDirectory> cwd;
};

TEST_F(Lifecycle, StartsRunsAndShutsDownInOrder) {
    VisPluginManager_cl::ClearJournal();
    ASSERT_TRUE(InitClient());
    EXPECT_FALSE(IsStartupAborted());
    // Plug-ins in their fixed order (the application object loads two by name
    // again; those are already up).
    EXPECT_EQ(VisPluginManager_cl::InitJournal(),
              (std::vector<std::string>{"vHavok", "vHavokAi", "vFmodEnginePlugin", "VisionEnginePlugin",
                                        "vScaleformPlugin", "QuillmarchGamePlugin"}));
    ASSERT_NE(Vision::GetTimer(), nullptr);
    EXPECT_EQ(Win32Clock::ActiveTimerCount(), 1);  // the one-second timer
    ASSERT_NE(Vision::Video::GetWindow(), nullptr);
    EXPECT_NE(Vision::Video::GetWindow()->bigIcon, nullptr);
    EXPECT_NE(Vision::Video::GetWindow()->smallIcon, nullptr);
    EXPECT_EQ(Win32Window::Hooks().size(), 1u);

    // The splash program was started with the start word and the own process id.
    const auto& shell = Win32Process::ShellJournal();
    ASSERT_FALSE(shell.empty());
    EXPECT_EQ(shell[0].function, "WinExec");
    EXPECT_EQ(shell[0].parameters, std::string("QMLoading.exe ") + kSplashStartWord + " " +
                                       std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(shell[0].show, 5);

    const auto userLog = CDebugLog::GetUserLog();
    ASSERT_FALSE(userLog.empty());
    EXPECT_EQ(userLog[0], std::string("ClientVersion : ") + CGeneral::GetInstance().GetVersionText());

    g_stages.clear();
    EXPECT_TRUE(Frame(0.02));
    using S = EClientStage;
    EXPECT_EQ(Stages(), (std::vector<S>{S::Limiter, S::AppRun, S::FrameTime, S::Community, S::World, S::Party,
                                        S::Packet, S::AsyncPacket, S::AsyncLoad, S::Object, S::Scene, S::AutoBot}));

    EXPECT_FALSE(ShutdownClient());
    // Every central service is gone and its pointer cleared.
    EXPECT_EQ(g_pObjectMng, nullptr);
    EXPECT_EQ(g_pAsyncLoadManager, nullptr);
    EXPECT_EQ(g_pAsyncPacketProcessManager, nullptr);
    EXPECT_EQ(g_pKeyboardBuffer, nullptr);
    EXPECT_EQ(g_pWorldResourceHandler, nullptr);
    EXPECT_EQ(g_pSectorHandler, nullptr);
    EXPECT_EQ(g_pGameDirector, nullptr);
    EXPECT_EQ(g_pEtcWindowMessageHandler, nullptr);
    EXPECT_EQ(g_pCutSceneManager, nullptr);
    EXPECT_EQ(g_pLoaderTaskScheduler, nullptr);
    EXPECT_EQ(Win32Clock::ActiveTimerCount(), 0);
    EXPECT_EQ(Vision::GetTimer(), nullptr);
    EXPECT_FALSE(Win32Window::Hooks()[0].installed);
    EXPECT_TRUE(qmtest::FileExists(root / "UserLog.txt"));
    EXPECT_FALSE(g_spApplication->IsAppInitialized());
    EXPECT_FALSE(RunClientFrame());  // the loop ends once the application is down
}

TEST_F(Lifecycle, EarlyFrameOnlyYields) {
    ASSERT_TRUE(InitClient());
    ASSERT_TRUE(Frame(0.5));
    g_stages.clear();
    EXPECT_TRUE(Frame(0.004));  // under 1/120.1 s since the last frame
    EXPECT_EQ(Stages(), std::vector<EClientStage>{EClientStage::Limiter});
    EXPECT_TRUE(Frame(0.005));  // 9 ms since the last frame: runs
    EXPECT_EQ(Stages().back(), EClientStage::AutoBot);
    ShutdownClient();
}

TEST_F(Lifecycle, AFrozenTimersFramesAreLimitedOnTheWallClock) {
    ASSERT_TRUE(InitClient());
    ASSERT_TRUE(Frame(0.5));
    Vision::GetTimer()->SetFrozen(true);  // a paused cutscene
    g_stages.clear();
    EXPECT_TRUE(Frame(0.004));  // under 1/120.1 s of wall time since the last frame
    EXPECT_TRUE(Frame(0.0));
    EXPECT_EQ(Stages(), (std::vector<EClientStage>{EClientStage::Limiter, EClientStage::Limiter}));
    EXPECT_TRUE(Frame(0.005));  // 9 ms: the frame runs, with a step of 0
    EXPECT_EQ(Stages().back(), EClientStage::AutoBot);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->GetTimeDifference(), 0.0f);
    g_stages.clear();
    EXPECT_TRUE(Frame(0.001));
    EXPECT_EQ(Stages(), std::vector<EClientStage>{EClientStage::Limiter});
    Vision::GetTimer()->SetFrozen(false);
    ShutdownClient();
}

TEST_F(Lifecycle, ConfiguredFpsSetsTheMinimumFrameTime) {
    SetMinimumFrameTime(1.0f / 30.0f);
    ASSERT_TRUE(InitClient());
    ASSERT_TRUE(Frame(0.5));
    g_stages.clear();
    EXPECT_TRUE(Frame(0.02));
    EXPECT_EQ(Stages().size(), 1u);
    ShutdownClient();
}

float ScenetStep() {
    for (const auto& e : g_stages)
        if (e.stage == EClientStage::Scene) return e.dt;
    return -1.0f;
}

// A limiter step of more than a second is cut to one second before the
// application runs.
TEST_F(Lifecycle, LongFrameIsCutToOneSecond) {
    ASSERT_TRUE(InitClient());
    ASSERT_TRUE(Frame(0.5));
    const float before = Vision::GetTimer()->GetTime();
    g_stages.clear();
    ASSERT_TRUE(Frame(3.0));
    EXPECT_FLOAT_EQ(ScenetStep(), 1.0f);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->GetTime(), before + 1.0f);
    ShutdownClient();
}

// A handler that moves the engine time while the engine runs its frame (a
// long load inside the run step).
struct TimeShift : IVisCallbackHandler_cl {
    explicit TimeShift(float seconds) : shift(seconds) {}
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {
        IVTimer* t = Vision::GetTimer();
        t->SetTime(t->GetTime() + shift);
    }
    float shift;
};

// A run step that takes 3 s yields a frame time of exactly one second, and
// the engine time is set to the previous frame time plus one second.
TEST_F(Lifecycle, LongRunStepIsCutToOneSecond) {
    ASSERT_TRUE(InitClient());
    ASSERT_TRUE(Frame(0.5));
    const float before = Vision::GetTimer()->GetTime();
    TimeShift shift(3.0f);
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(&shift);
    g_stages.clear();
    ASSERT_TRUE(Frame(0.02));
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(&shift);
    EXPECT_FLOAT_EQ(ScenetStep(), 1.0f);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->GetTime(), before + 1.0f);
    EXPECT_FLOAT_EQ(Vision::GetTimer()->GetTimeDifference(), 1.0f);
    ShutdownClient();
}

// A handler that sets the engine time back while the engine runs its frame.
struct TimeSetBack : IVisCallbackHandler_cl {
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {
        IVTimer* t = Vision::GetTimer();
        t->SetTime(t->GetTime() - 0.25f);
    }
};

TEST_F(Lifecycle, NegativeFrameTimeBecomesTheSmallestStep) {
    ASSERT_TRUE(InitClient());
    ASSERT_TRUE(Frame(0.5));
    TimeSetBack setBack;
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(&setBack);
    g_stages.clear();
    ASSERT_TRUE(Frame(0.02));
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(&setBack);
    EXPECT_FLOAT_EQ(ScenetStep(), 0.0001f);
    ShutdownClient();
}

TEST_F(Lifecycle, PacketsFlowFromTheSecondTimerOnlyWhileInactive) {
    ASSERT_TRUE(InitClient());
    g_stages.clear();
    Win32Clock::AdvanceMilliseconds(1000);
    PumpWindowMessages();  // active window: the timer only steps the server clock
    EXPECT_TRUE(g_stages.empty());

    Vision::Video::GetWindow()->minimized = true;
    Win32Clock::AdvanceMilliseconds(1000);
    PumpWindowMessages();
    ASSERT_EQ(g_stages.size(), 2u);
    EXPECT_EQ(g_stages[0].stage, EClientStage::TimerPacket);
    EXPECT_FLOAT_EQ(g_stages[0].dt, 1.0f);
    EXPECT_EQ(g_stages[1].stage, EClientStage::TimerBackgroundUI);
    ShutdownClient();
}

struct ConnectCase {
    int mode;
    int testClient;
    bool connects;
};
class ImmediateConnect : public Lifecycle, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ImmediateConnect, OnlyForANetworkModeOutsideTheTestClient) {
    CGeneral& g = CGeneral::GetInstance();
    g.m_iNetworkMode = GetParam().mode;
    g.m_iTestClient = GetParam().testClient;
    std::snprintf(g.m_szServerAddress, sizeof(g.m_szServerAddress), "%s", "127.0.0.1");
    std::snprintf(g.m_szResolvedServerAddress, sizeof(g.m_szResolvedServerAddress), "%s", "127.0.0.1");
    g.m_usServerPort = 15002;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const int before = socket.GetConnectRequests();
    ASSERT_TRUE(InitClient());
    EXPECT_EQ(socket.GetConnectRequests() - before, GetParam().connects ? 1 : 0);
    if (GetParam().connects) {
        EXPECT_EQ(socket.GetHost(), "127.0.0.1");
        EXPECT_EQ(socket.GetPort(), 15002);
    }
    if (GetParam().testClient) {
        EXPECT_EQ(CMySkillList::GetInstance().GetSlotClass(), g.m_iTestClass);
    }
    ShutdownClient();
}

INSTANTIATE_TEST_SUITE_P(Cases, ImmediateConnect,
                         ::testing::Values(ConnectCase{1, 0, true}, ConnectCase{1, 1, false}, ConnectCase{0, 0, false},
                                           ConnectCase{2, 0, true}));

struct WindowCase {
    int desktopW, desktopH, configW, configH;
    int expectW, expectH;
};
class WindowMode : public Lifecycle, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowMode, SizeFollowsTheDesktop) {
    const WindowCase& c = GetParam();
    Win32Window::SetDesktopSize(c.desktopW, c.desktopH);
    // Not a first run: the graphic level is known, so no preset replaces the
    // configured resolution.
    std::filesystem::create_directories(root.path() + "/UserData");
    WritePrivateProfileStringA("My Graphic Card", "My Default Graphic Option", "1",
                               (root.path() + "/UserData/GameCommonOption.ini").c_str());
    COptionManager::GetInstance().m_Graphic.screenMode = 0;
    COptionManager::GetInstance().SelectResolution(c.configW, c.configH);
    ASSERT_TRUE(InitClient());
    EXPECT_EQ(g_spApplication->GetAppConfig().m_videoConfig.m_iXRes, c.expectW);
    EXPECT_EQ(g_spApplication->GetAppConfig().m_videoConfig.m_iYRes, c.expectH);
    EXPECT_FALSE(g_spApplication->GetAppConfig().m_videoConfig.m_bFullScreen);
    ShutdownClient();
    COptionManager::GetInstance().SelectResolution(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowMode,
                         ::testing::Values(WindowCase{1920, 1080, 1280, 720, 1280, 720},     // larger desktop: kept
                                           WindowCase{1920, 1080, 1920, 1080, 1912, 1050},   // equal: shrunk
                                           WindowCase{1920, 1080, 2560, 720, 1912, 690},     // wider than desktop
                                           WindowCase{1366, 768, 1280, 800, 1272, 738}));

bool ProcessRuns(DWORD pid) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return false;
    char image[1024];
    DWORD size = sizeof(image);
    const bool alive = QueryFullProcessImageNameA(h, 0, image, &size);  // fails once the process is gone
    CloseHandle(h);
    return alive;
}

TEST_F(Lifecycle, FailedTableLoadEndsTheSplashProgram) {
    std::filesystem::copy_file(QM_IDLE_PROGRAM, root / kSplashProgramName);
    std::string district = qmtest::ReadFile(root / "Table/tb_district.res");
    district[6] = static_cast<char>(district[6] ^ 1);  // the trailer no longer matches
    qmtest::WriteFile(root / "Table/tb_district.res", district);

    EXPECT_FALSE(InitClient());
    EXPECT_TRUE(IsStartupAborted());
    const auto& shell = Win32Process::ShellJournal();
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_GT(shell[0].result, 31);  // the splash program was started
    ASSERT_NE(shell[0].processId, 0u);
    EXPECT_FALSE(ProcessRuns(shell[0].processId));
    EXPECT_TRUE(ShutdownClient());  // nothing left for the shutdown to do
}

// The other copy runs under this test program's own file name, which the
// process list shows as the client's program name while this program stands
// for the client (as the client's own entry point sets it): a copy literally
// named after the client would stop every client other test programs start
// meanwhile.
TEST(LifecycleAbort, SecondRunningCopyEndsAtOnceWithoutSplash) {
    qmtest::TempDir dir;
    const std::string other = dir / std::filesystem::read_symlink("/proc/self/exe").filename().string();
    std::filesystem::copy_file("/bin/sleep", other);
    ASSERT_GT(WinExec((other + " 30").c_str(), 5), 31u);
    const DWORD otherPid = Win32Process::StartedProcesses().back();
    Win32Process::ClearShellJournal();

    Win32Process::SetOwnImageName(kClientProgramName);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), -1);
    Win32Process::SetOwnImageName("");
    EXPECT_TRUE(IsStartupAborted());
    EXPECT_TRUE(Win32Process::ShellJournal().empty());  // no splash program
    EXPECT_TRUE(ShutdownClient());                      // nothing to shut down

    HANDLE h = OpenProcess(PROCESS_ALL_ACCESS, FALSE, otherPid);
    ASSERT_NE(h, nullptr);
    TerminateProcess(h, 0);
    CloseHandle(h);
}

// --- The shutdown order ---------------------------------------------------------

// A local player that notes whether the registry still existed when it was
// disposed.
class ProbePlayer : public CMyPlayer {
public:
    void DisposeObject() override {
        ++disposals;
        registryAliveAtDispose = g_pObjectMng != nullptr;
        CMyPlayer::DisposeObject();
    }
    int disposals = 0;
    bool registryAliveAtDispose = false;
};

// What a user or a stand-in can see of the shutdown's progress.
struct ShutdownFact {
    const char* name;
    bool (*holds)();
};
ProbePlayer* g_pProbePlayer = nullptr;
int g_cacheResetsBefore = 0;

const ShutdownFact kShutdownFacts[] = {
    {"loader scheduler deleted", [] { return g_pLoaderTaskScheduler == nullptr; }},
    {"cursor clip released", [] { return !Win32Window::IsCursorClipped(); }},
    {"keyboard buffer deleted", [] { return g_pKeyboardBuffer == nullptr; }},
    {"local player disposed", [] { return g_pProbePlayer->IsDisposed(); }},
    {"registry deleted", [] { return g_pObjectMng == nullptr; }},
    {"panels destroyed", [] { return UIManager::GetInstance().GetPanelCount() == 0; }},
    {"cutscene manager deleted", [] { return g_pCutSceneManager == nullptr; }},
    {"one-second timer stopped", [] { return Win32Clock::ActiveTimerCount() == 0; }},
    {"achievements released", [] { return !CAchievementManager::GetInstance().IsInitialised(); }},
    {"help entries released", [] { return CHelperManager::GetInstance().GetHelpEntries().empty(); }},
    {"party search categories released",
     [] { return CPartySearchManager::GetInstance().GetDungeonCategories().empty(); }},
    {"resource managers deleted", [] { return g_pActionResourceManager == nullptr; }},
    {"application de-initialised", [] { return !g_spApplication->IsAppInitialized(); }},
    {"navigation disconnected", [] { return !vHavokAiModule::GetInstance()->IsConnectedToPhysicsWorld(); }},
    {"effect caches reset",
     [] { return VisShaderFXLibManager_cl::GetInstance().GetCacheResetCount() > g_cacheResetsBefore; }},
    {"data directories removed", [] { return VisFile_cl::GetDataDirectories().empty(); }},
    {"plug-ins unloaded", [] { return !GetEnginePlugin_vHavok()->IsInitialized(); }},
    {"keyboard hook removed", [] { return !Win32Window::Hooks()[0].installed; }},
    {"missing-file report shown",
     [] {
         for (const auto& call : Win32Process::ShellJournal())
             if (call.file == "notepad.exe") return true;
         return false;
     }},
};
constexpr std::size_t kFactCount = std::size(kShutdownFacts);

// The facts that hold at the beginning of each shutdown step, in order.
std::vector<std::pair<std::string, std::vector<bool>>> g_shutdownSnapshots;

std::string StageName(EClientStage stage) {
    using S = EClientStage;
    switch (stage) {
    case S::ShutdownSplash: return "splash";
    case S::ShutdownLoader: return "loader";
    case S::ShutdownAccessibility: return "accessibility";
    case S::ShutdownWebViews: return "web views";
    case S::ShutdownCursor: return "cursor";
    case S::ShutdownReleases: return "releases";
    case S::ShutdownServices: return "services";
    case S::ShutdownMedia: return "media";
    case S::ShutdownManagers: return "managers";
    case S::ShutdownResources: return "resources";
    case S::ShutdownApplication: return "application";
    case S::ShutdownEngine: return "engine";
    case S::ShutdownKeys: return "keys";
    case S::ShutdownLogs: return "logs";
    default: return "";
    }
}

std::vector<bool> TakeFacts() {
    std::vector<bool> facts;
    for (const ShutdownFact& f : kShutdownFacts) facts.push_back(f.holds());
    return facts;
}

void RecordShutdownStep(EClientStage stage, float) {
    const std::string name = StageName(stage);
    if (!name.empty()) g_shutdownSnapshots.emplace_back(name, TakeFacts());
}

// Each effect of the shutdown first shows at the beginning of the step after
// the one that makes it ("end": after the shutdown returned). Swapping two
// steps moves a fact to another step.
TEST_F(Lifecycle, ShutdownStepsRunInTheirOrder) {
    ASSERT_TRUE(InitClient());
    ASSERT_TRUE(Frame(0.5));
    VSmartPtr<ProbePlayer> player(new ProbePlayer());
    g_pProbePlayer = player.GetPtr();
    g_pObjectMng->SetMyPlayer(player.GetPtr());
    const RECT window{0, 0, 800, 600};
    ClipCursor(&window);
    // A file asked for and not found, for the report the shutdown ends with.
    VisFile_cl::ClearMissingFiles();
    VisFile_cl::SetRecordMissingFiles(true);
    EXPECT_FALSE(VisFile_cl::Exists("Textures/none.dds"));
    g_cacheResetsBefore = VisShaderFXLibManager_cl::GetInstance().GetCacheResetCount();
    ASSERT_EQ(TakeFacts(), std::vector<bool>(kFactCount, false));

    g_shutdownSnapshots.clear();
    SetClientStageObserver(RecordShutdownStep);
    EXPECT_FALSE(ShutdownClient());
    g_shutdownSnapshots.emplace_back("end", TakeFacts());

    std::vector<std::string> steps;
    for (const auto& [name, facts] : g_shutdownSnapshots) steps.push_back(name);
    EXPECT_EQ(steps, (std::vector<std::string>{"splash", "loader", "accessibility", "web views", "cursor", "releases",
                                               "services", "media", "managers", "resources", "application",
                                               "engine", "keys", "logs", "end"}));
    std::vector<std::pair<std::string, std::string>> firstSeen;
    for (std::size_t f = 0; f < kFactCount; ++f) {
        std::string at = "never";
        for (const auto& [name, facts] : g_shutdownSnapshots)
            if (facts[f]) {
                at = name;
                break;
            }
        firstSeen.emplace_back(kShutdownFacts[f].name, at);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"loader scheduler deleted", "accessibility"},
        {"cursor clip released", "releases"},
        {"keyboard buffer deleted", "media"},
        {"local player disposed", "media"},
        {"registry deleted", "media"},
        {"panels destroyed", "managers"},
        {"cutscene manager deleted", "managers"},
        {"one-second timer stopped", "resources"},
        {"achievements released", "resources"},
        {"help entries released", "resources"},
        {"party search categories released", "resources"},
        {"resource managers deleted", "application"},
        {"application de-initialised", "engine"},
        {"navigation disconnected", "engine"},
        {"effect caches reset", "keys"},
        {"data directories removed", "keys"},
        {"plug-ins unloaded", "keys"},
        {"keyboard hook removed", "logs"},
        {"missing-file report shown", "end"},
    };
    EXPECT_EQ(firstSeen, expected);
    // Within its step, the local player is disposed while the registry that
    // holds it still exists, and only once.
    EXPECT_EQ(player->disposals, 1);
    EXPECT_TRUE(player->registryAliveAtDispose);
    g_pProbePlayer = nullptr;
    VisFile_cl::SetRecordMissingFiles(false);
    VisFile_cl::ClearMissingFiles();
}

}  // namespace

}  // namespace lifecycle_test
