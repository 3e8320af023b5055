/*
 * Starts the client, runs its frames and takes it down again. WinMain calls InitClient, then
 * RunClientFrame until it returns false, and ShutdownClient on both the normal and the failed
 * path. The three share LifecycleState: InitClient resets the frame clocks in it, RunClientFrame
 * advances them, and its aborted flag turns the shutdown into a no-op. The services are global
 * pointers created in InitClient and deleted in ShutdownClient, which first clears the links other
 * parts hold to them. OnSecondTimer keeps the connection served from a window timer while the
 * window is inactive.
 */
#include "System/ClientLifecycle.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <strings.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "Camera/ParticleEffectSpawner.h"
#include "Combat/CMySkillList.h"
#include "Combat/InterActionManager.h"
#include "Combat/MeshAttachmentManager.h"
#include "Combat/SummonMonsterManager.h"
#include "Engine/IVTimer.h"
#include "Engine/VAction.h"
#include "Engine/VisCamera.h"
#include "Engine/VisError.h"
#include "Engine/VisFile.h"
#include "Engine/VisPlugin.h"
#include "Engine/VisShaderFXLibManager.h"
#include "Engine/Vision.h"
#include "Engine/VisionAppHelpers.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/AkashicRecordManager.h"
#include "Manager/CAchievementManager.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CForceMgr.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CGameNavigatorManager.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CItemNameAutoCompleteManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CLoadingTipManager.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMyRoomNoticeManager.h"
#include "Manager/CMySocketManager.h"
#include "Manager/CNetCafeBenefitManager.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Manager/CPartySearchManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CProductionLimitManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Manager/CWorldEventManager.h"
#include "Network/CPacketParser.h"
#include "System/NetworkServicesSetup.h"
#include "Network/ContentsSnapshot.h"
#include "Network/XKeepAliveSecret.h"
#include "Network/XScrambleKey.h"
#include "Scene/ClientMonsterWorld.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Scene/SectorHandler.h"
#include "Scene/ScenePickPort.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Sound/VFmodManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "System/CGameServerTimeManager.h"
#include "System/CKeyboardBuffer.h"
#include "System/CSystemInfo.h"
#include "System/InGamePorts.h"
#include "System/CrashHandler.h"
#include "System/GameConsoleModule.h"
#include "System/EtcWindowMessageHandler.h"
#include "System/GameSoundSystem.h"
#include "System/GameVideoSystem.h"
#include "System/GameWebViewManager.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "System/ResourceManagers.h"
#include "System/StartupHelpers.h"
#include "System/UiScript.h"
#include "System/VGameTimer.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/InGameInputState.h"
#include "UI/InGame/InGameMonsterPresentation.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "Video/BandiVideo.h"
#include "Win32/Process.h"
#include "Win32/Time.h"
#include "Win32/Window.h"

// Created in InitClient after the plug-ins. It can still be null in ShutdownClient when a plug-in
// was missing, hence the checks before use.
VSmartPtr<QMFramework> g_spApplication;

namespace {

// Slightly below 1/120 s (0.0083333), so a loop paced at exactly 120 frames a second is not held
// back by the limiter.
constexpr float kDefaultMinimumFrameTime = 0.0083264f;  // 1/120.1 s

// State that must last between calls. The two previous times start at -1, before the first
// reading: a first reading of 0 gives a difference of 1 s, which passes the limiter at once, and a
// later first reading is cut back to a 1 s step.
struct LifecycleState {
    bool aborted = false;
    void* shaderCompiler = nullptr;
    HHOOK keyboardHook = nullptr;
    float minimumFrameTime = kDefaultMinimumFrameTime;
    float limiterPrevTime = -1.0f;
    float frameTimePrevTime = -1.0f;
    // The wall clock (the high-resolution counter) of the last frame that
    // ran: it limits the frames while the game timer is frozen.
    std::uint64_t limiterPrevCounter = 0;
    bool limiterCounterSet = false;
    FrameTimingRecord record{};
    ClientStageObserver observer = nullptr;
};

// Built on first use, so the setters below also work when called before InitClient or during
// static initialisation.
LifecycleState& State() {
    static LifecycleState s;
    return s;
}

// Announces a stage just before its work starts. Stages that come before the frame's step is
// known, and those of the shutdown, report 0.
void Notify(EClientStage stage, float dt = 0.0f) {
    if (State().observer) State().observer(stage, dt);
}

template <class T>
void DeleteService(T*& pointer) {
    // The destructor runs while the global still points to the object, and the pointer becomes
    // null afterwards. That null is what the checks in RunClientFrame and a repeated shutdown rely
    // on. Deleting a null pointer does nothing, so a service that was not created needs no test
    // here.
    delete pointer;
    pointer = nullptr;
}

// A stand-in's journal written out, one a line, to the file the run's
// environment variable names (relative to the client root), when set.
void WriteJournalFromEnvironment(const char* variable, const std::vector<std::string>& lines, const char* what) {
    const char* journal = std::getenv(variable);
    // An unset and an empty variable both mean that no file is wanted.
    if (!journal || !*journal) return;
    if (std::FILE* file = std::fopen(journal, "w")) {
        // The line is passed as an argument, not as the format, so a percent sign in it is written
        // as it stands.
        for (const std::string& line : lines) std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    } else {
        CDebugLog::ShowLog(0, "ShutdownClient>> cannot write the %s journal to %s", what, journal);
    }
}

}  // namespace

// A value of 0 or less switches the limiter off, since RunClientFrame tests for a positive
// minimum. The frame-time stage still caps the step at one second in that case.
void SetMinimumFrameTime(float seconds) { State().minimumFrameTime = seconds; }
float GetMinimumFrameTime() { return State().minimumFrameTime; }
bool IsStartupAborted() { return State().aborted; }
void SetClientStageObserver(ClientStageObserver observer) { State().observer = observer; }

// A failed start also goes through ShutdownClient, because InitClient can fail after it has
// already created services. After an aborted start that call returns at once.
int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!InitClient()) {
        ShutdownClient();
        return -1;
    }
    while (RunClientFrame()) {
    }
    ShutdownClient();
    return 0;
}

// The steps depend on each other's order. There are four ways to fail: a client already running
// and unreadable tables set `aborted`, so no teardown follows; a missing plug-in and a failed
// application window leave it false, so ShutdownClient takes down whatever exists by then.
// Anything added here must therefore be able to cope with a shutdown after only part of the
// start-up.
bool InitClient() {
    auto& s = State();
    s.aborted = false;
    s.limiterPrevTime = -1.0f;
    s.frameTimePrevTime = -1.0f;
    s.limiterCounterSet = false;
    CGeneral& general = CGeneral::GetInstance();

    // 1-2. Command line; single instance.
    const DWORD ownProcessId = GetCurrentProcessId();
    general.ParseCommandLine();
    if (general.FindRunningProcess(kClientProgramName, ownProcessId) != 0) {
        // The shutdown ends the splash program by name and switches the accessibility keys, which
        // would disturb the client already running. Marking the start as aborted keeps this
        // process from doing either.
        s.aborted = true;
        return false;
    }

    // 3. Missing-file recording.
    VisFile_cl::SetRecordMissingFiles(general.m_bMakeNotExistFileList);

    // 4. Splash program.
    char splash[256];
    std::snprintf(splash, sizeof(splash), "%s %s %u", kSplashProgramName, kSplashStartWord, ownProcessId);
    WinExec(splash, 5);

    // 5. Version and system text to the user log, which is streamed to its
    // file from here on.
    CDebugLog::CreateUserLogFile(nullptr);
    // This also initialises CSystemInfo, which prepares the labels and buffer of the crash report.
    // Until this line has run, BuildCrashReport writes nothing.
    const std::string systemText = CSystemInfo::GetInstance().BuildSystemText();
    CDebugLog::WriteUserLog("ClientVersion : %s", general.GetVersionText());
    // Passed through "%s" because the text contains percent signs of its own, in the used share of
    // the disk lines.
    CDebugLog::WriteUserLog("%s", systemText.c_str());

    // 6. World data and packed-asset metadata.
    GameWorldManager::GetInstance().ResetWorldData();
    LoadPackingInfo();

    // 7. Data tables.
    const std::string tableDirectory = std::string(general.GetRootDirectory()) + "\\Table";
    if (!g_TableManager.LoadAllTables(tableDirectory.c_str())) {
        s.aborted = true;
        VisError_cl::Warning("Fail to load table data (Data_c.res)!");
        CDebugLog::CreateUserLogFile(nullptr);
        // The shutdown does nothing after an aborted start-up: end the splash
        // program here so that it does not outlive the client.
        KillProcessesByName(kSplashProgramName);
        return false;
    }
    CDebugLog::ShowLog(1, "resVer: %d.%d.%d", g_TableManager.m_iResourceVersion[0],
                       g_TableManager.m_iResourceVersion[1], g_TableManager.m_iResourceVersion[2]);

    // 8. Locale, error reporting, DPI, accessibility keys, directory, shader compiler.
    std::setlocale(LC_ALL, "");
    VisError_cl::SetReportStatus(0);
    SetProcessDPIAware();
    // The current state has to be saved before it is changed; in the other order the switched-off
    // state would be the one saved.
    SaveAccessibilityShortcutKeys();
    SetAccessibilityShortcutKeys(false);
    VisionAppHelpers::MakeEXEDirCurrent();
    s.shaderCompiler = nullptr;  // no shader compiler library on this platform

    // 9. Script-manager and sound callbacks.
    GameScriptManager::GetInstance().RegisterCallbacks();
    GameSoundSystem::GetInstance().RegisterCallbacks();

    // 10. Engine plug-ins, in this order.
    IVisPlugin_cl* plugins[] = {GetEnginePlugin_vHavok(),
                                GetEnginePlugin_vHavokAi(),
                                GetEnginePlugin_vFmodEnginePlugin(),
                                GetEnginePlugin_VisionEnginePlugin(),
                                GetEnginePlugin_vScaleformPlugin(),
                                GetEnginePlugin_QuillmarchGamePlugin()};
    // Initialises in array order and stops at the first missing plug-in. Those started before it
    // are unloaded by ShutdownClient, since `aborted` stays false here.
    for (IVisPlugin_cl* plugin : plugins) {
        if (!plugin) {
            // Running on without a plug-in would leave the engine half built.
            CDebugLog::ShowLog(4, "InitClient>> an engine plug-in is missing");
            return false;
        }
        plugin->InitEnginePlugin();
    }

    // 11. Application object.
    g_spApplication = new QMFramework();

    // 12. Central services.
    g_pObjectMng = new CObjectMng();
    g_pAsyncLoadManager = new CAsyncLoadManager();
    // The object registry reaches other parts through this table of pointers, filled in once the
    // registry and the load manager exist. Each link set here needs its counterpart in
    // ShutdownClient, or the table would keep pointing to something already released.
    GetObjectMngNeighbours().characterLoads = g_pAsyncLoadManager;
    GetObjectMngNeighbours().skillList = &CMySkillList::GetRegistryHook();
    GetObjectMngNeighbours().monsterWorld = &ClientMonsterWorld::GetInstance();
    GetObjectMngNeighbours().mapIcons = &CMapDataManager::GetInstance();
    g_pMonsterPresentation = &InGameMonsterPresentation::GetInstance();
    GetObjectMngNeighbours().targetWindow = &InGameMonsterPresentation::GetInstance();
    GetObjectMngNeighbours().feralogue = &CFeralogueMgr::GetInstance();
    // Points into the registry object itself, so g_pObjectMng must exist first, and the link must
    // be cleared before the registry is deleted.
    GetOptionNeighbours().objects = &g_pObjectMng->GetOptionObjects();
    InstallInGamePorts();
    SetNpcWorld(&ClientNpcWorld());
    ScenePickPort::Install();
    VUserInterfaceHandler::SetGameState(&InGameInputState::GetInstance());
    g_pAsyncPacketProcessManager = new CAsyncPacketProcessManager();
    g_pKeyboardBuffer = new CKeyboardBuffer();
    g_pWorldResourceHandler = new WorldResourceHandler();
    // The callbacks lead back to the new object, so the handler must not be deleted while they are
    // registered.
    g_pWorldResourceHandler->RegisterCallbacks();
    g_pSectorHandler = new SectorHandler();
    g_pSectorHandler->Init();
    g_pGameDirector = new GameDirector();
    g_pEtcWindowMessageHandler = new EtcWindowMessageHandler();
    g_pEtcWindowMessageHandler->RegisterCallbacks();
    InstallNetworkServices();

    // 13. Graphic option.
    int level = 0;
    // The result tells ApplyGraphicOption whether the level was newly detected. The level is 0
    // unless the detection changes it.
    const bool newlyDetected = DetectGraphicOption(level);
    ApplyGraphicOption(level, newlyDetected);

    // 14. Game-feature managers.
    CQuestMgr::GetInstance().Init();
    CFeralogueMgr::GetInstance().Init();
    CAchievementManager::GetInstance().Init();
    CCustomerGradeMgr::GetInstance().Init();
    CSharePointManager::GetInstance().Init();
    CHelperManager::GetInstance().Init();
    CPartySearchManager::GetInstance().Init();
    CGameNavigatorManager::GetInstance().Init();
    CGeneralMessageAlarmManager::GetInstance().Init();
    CGameItemUseInfoManager::GetInstance().Clear();
    CLeagueManager::GetInstance().Init();
    // Uses the same call as the shutdown: some managers here are started with Release, Reset or
    // Clear, which puts them in the state they also have after the client ends.
    CBoosterEffectManager::GetInstance().Release();
    CGameServerTimeManager::GetInstance().Reset();
    CAttendanceCheckManager::GetInstance().Reset();
    CNoticePopupManager::GetInstance().Init();
    CItemNameAutoCompleteManager::GetInstance().Build();
    CItemExchangeManager::GetInstance().Init();
    CItemCoolTimeManager::GetInstance().Reset();
    CProductionLimitManager::GetInstance().Clear();
    CMySocketManager::GetInstance().Init();
    CMyBroachManager::GetInstance().Clear();
    CMyRePackageCostumeItemManager::GetInstance().Clear();
    CLoadingTipManager::GetInstance().Init();
    CForceMgr::GetInstance().Init();
    CNetCafeBenefitManager::GetInstance().Release();
    CServerOptionManager::GetInstance().Reset();
    CRouletteEventManager::GetInstance().Reset();
    CWorldModeManager::GetInstance().Initialize();
    CRoguelikeGameModeManager::GetInstance().Init();
    CMyRoomNoticeManager::GetInstance().InitData();
    CRaidOpenTimeManager::GetInstance().Init();
    CLoginBackgroundManager::GetInstance().Init();
    g_pObjectMng->InitStartUp();

    // 15-16. Test client; the protocol's key settings of the client root; the
    // immediate connect.
    // The test client gets no skill list from a server: its reset needs the
    // skill sets that list would have created.
    if (general.m_iTestClient != 0) {
        CMySkillList::GetInstance().CreateSkillSets();
        CMySkillList::GetInstance().ResetSkillSlots(general.m_iTestClass);
    }
    const std::string root = general.GetRootDirectory();
    // Both settings files are read before the connect below, so that a connection begins with them
    // in place.
    XScrambleKey::Load((root + "/" + XScrambleKey::kFileName).c_str());
    XKeepAliveSecret::Load((root + "/" + XKeepAliveSecret::kFileName).c_str());
    // Neither a test client nor network mode 0 opens a connection at this point.
    if (general.m_iNetworkMode != 0 && general.m_iTestClient == 0)
        CPacketParser::GetInstance().GetSocket().Connect(general.m_szResolvedServerAddress, general.m_usServerPort);

    // 17. Debug log file.
    if (general.m_iCreateLogFile != 0) CDebugLog::CreateLogFile();

    // 18. Renderer flag; the game's console module.
    Vision::Renderer().firstFlag = 1;
    Vision::GetActionManager().RegisterModule(&GetGameConsoleModule());

    // 19. Window mode.
    unsigned creationFlags = 0x100;
    unsigned engineFlags = 0x12;
    COptionManager& options = COptionManager::GetInstance();
    switch (options.m_Graphic.screenMode) {
    case 0: {
        int desktopW = GetSystemMetrics(SM_CXSCREEN);
        int desktopH = GetSystemMetrics(SM_CYSCREEN);
        // The chosen size stays only if the desktop is larger in both directions. Otherwise each
        // side becomes the smaller of desktop and option, less 8 in width and 30 in height. A
        // 1920x1080 option on a 1920x1080 desktop asks for 1912x1050; a 1280x1080 option on the
        // same desktop asks for 1272x1050. The new choice is saved, so the next start begins from
        // it.
        if (!(desktopW > options.m_Graphic.width && desktopH > options.m_Graphic.height)) {
            if (desktopW > options.m_Graphic.width) desktopW = options.m_Graphic.width;
            if (desktopH > options.m_Graphic.height) desktopH = options.m_Graphic.height;
            options.SelectResolution(desktopW - 8, desktopH - 30);
            general.SaveGeneralIni();
        }
        break;
    }
    case 1:
        creationFlags |= QM_CREATE_BORDERLESS;
        break;
    // Fullscreen is the one mode that also sets a flag for the engine, besides the two for the
    // window.
    case 2:
        creationFlags |= QM_CREATE_FULLSCREEN | QM_CREATE_CHECK_RESOLUTION;
        engineFlags |= 0x1;
        break;
    // An unknown mode adds no flags, which makes it a window like mode 0 but without the size
    // check.
    default:
        break;
    }
    if (options.m_Graphic.vsync) creationFlags |= QM_CREATE_VSYNC;
    engineFlags |= 0x100;

    // 20. UI pre-initialisation; the application object.
    UIManager::GetInstance().PreInit();
    // The size is read from the options only now, because the window case above may have replaced
    // it. On failure `aborted` is still false, so the services made so far are taken down by
    // ShutdownClient.
    if (!g_spApplication->Initialize(nullptr, creationFlags, options.m_Graphic.width, options.m_Graphic.height,
                                     engineFlags, 5))
        return false;

    // 21. Window icons.
    HWND window = Vision::Video::GetWindow();
    // The window exists only after Initialize has succeeded. It gets a 32-pixel and a 16-pixel
    // icon, as the system shows them in different places.
    SendMessageA(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadImageA(nullptr, MAKEINTRESOURCEA(0x6b), IMAGE_ICON, 32, 32, 0)));
    SendMessageA(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(LoadImageA(nullptr, MAKEINTRESOURCEA(0x6c), IMAGE_ICON, 16, 16, 0)));

    // 22. Shaders, resource managers, scenes, UI, cutscenes, contents snapshot.
    VisionAppHelpers::CheckShaderCompatibility(4, 4);
    // The resource managers are in place before the scenes and the UI start, and the shutdown
    // removes them after both have ended.
    RegisterGameResourceManagers();
    SceneManager::GetInstance().Init();
    UIManager::GetInstance().Init();
    g_pCutSceneManager = new CutSceneManager_cl();
    // The situation music listens to the sector handler and the cutscenes,
    // which exist from here on.
    GameWorldManager::GetInstance().GetCircumstancesHandler().RegisterCallbacks();
    ContentsSnapshot::GetInstance().Init();

    // 23. World and scene set-up.
    Vision::InitWorld();
    g_spApplication->SetupScene(-1);

    // 24. Game timer and the one-second window timer.
    Vision::SetTimer(new VGameTimer(true));
    // A second, separate timer for the UI. The limiter and the frame-time stage correct only the
    // game timer, so a stall cut out of game time is not cut out of this one.
    Vision::SetUITimer(new VGameTimer(true));
    // The timer's callback comes through the window's message dispatch and not from
    // RunClientFrame, so it can still run when no frames do, for instance while the window is
    // being dragged.
    SetTimer(window, 0, 1000, OnSecondTimer);

    // 25. Renderer defaults.
    Vision::Renderer().defaultTextureFilterMode = 7;
    Vision::Renderer().entitySortingCriterion = 1;

    // 26. Interaction, overhead displays, Akashic effects, accessibility, class data.
    InterActionManager::GetInstance().Init();
    EntityHeadUpDisplayMgr::GetInstance().Init();
    AkashicRecordManager::GetInstance().Init();
    general.DisableAccessibilityShortcuts();
    g_pObjectMng->PreloadClassData();

    // 27. Loader scheduler.
    g_pLoaderTaskScheduler = new VLoaderTaskScheduler();
    // The scheduler is the last service created, and the shutdown stops it before it releases the
    // others.
    g_pLoaderTaskScheduler->RegisterLoaderCallbacks();

    // 28. Game-pad layout.
    VScaleformGamePadManager::GetInstance().LoadLayout("GUI/GamePad/GamePadData.xml");

    // 29. Profiling text colour: opaque blue.
    Vision::Renderer().profilingColor = 0x0000FFFFu;

    // 30. Keyboard hook.
    s.keyboardHook = SetWindowsHookExA(WH_KEYBOARD_LL, LowLevelKeyboardProc, nullptr, 0);

    // 31. End the splash program.
    KillProcessesByName(kSplashProgramName);

    // The plug-ins have started: put back any crash handler one replaced.
    CheckCrashHandlers();

    // The headless user's script, when the run names one, and the movie
    // journal's file.
    UiScript::OpenMovieJournalFromEnvironment();
    UiScript::StartFromEnvironment();
    // The video players' calls among the movie calls, when the run writes the
    // movie journal: a video shown in a movie and its removal in order with
    // what the movie did ("Video Open <file>", "Video Release <file>"). Not
    // the frames, which come every frame.
    if (const char* journal = std::getenv("QM_MOVIE_JOURNAL"); journal && *journal) {
        // The listener captures nothing, so it may outlive this function. ShutdownClient replaces
        // it with an empty one before the movie journal is written.
        BandiVideoLibrary::SetRecordListener([](const BandiVideoLibrary::Call& call) {
            if (call.op == "Frame") return;
            UiMovie::Append(UiMovie::EntryKind::Movie, "", "Video " + call.op + " " + call.path);
        });
        // Likewise the camera-animation files as they are read ("CameraFile
        // <path>"): which file a directing flew, among what the panels did.
        VisFile_cl::SetReadListener([](const char* path) {
            // Compares the last four characters without regard to case, so "intro.cam" and
            // "INTRO.CAM" both match. The length test keeps a shorter path from being read before
            // its start.
            const std::size_t n = std::strlen(path);
            if (n >= 4 && strcasecmp(path + n - 4, ".CAM") == 0)
                UiMovie::Append(UiMovie::EntryKind::Movie, "", std::string("CameraFile ") + path);
        });
    }
    // The engine camera's placements, written as they happen, when the run
    // names a file for them (relative to the client root).
    if (const char* journal = std::getenv("QM_CAMERA_JOURNAL"); journal && *journal)
        if (!Vision::Camera().SetJournalFile(journal))
            CDebugLog::ShowLog(0, "InitClient>> cannot write the camera journal to %s", journal);
    // The sound system's calls, likewise.
    if (const char* journal = std::getenv("QM_SOUND_JOURNAL"); journal && *journal)
        if (!VFmodManager::GlobalManager().SetJournalFile(journal))
            CDebugLog::ShowLog(0, "InitClient>> cannot write the sound journal to %s", journal);
    // The characters' appearance calls (items put on and taken off, meshes),
    // kept from here and written at the shutdown.
    if (const char* journal = std::getenv("QM_APPEARANCE_JOURNAL"); journal && *journal)
        AppearanceJournal::Enable(true);
    return true;
}

// One pass of the main loop, which is not necessarily a frame: a pass that comes too early returns
// true without running a stage, and WinMain calls again. A pass that gets through runs the
// application, fixes the step, and hands that step to the stages in a fixed order. When the
// application asks to end, the remaining stages still run once before false is returned.
bool RunClientFrame() {
    auto& s = State();
    // Starts the clock for the first entry, which therefore includes the limiter's own work in
    // this pass.
    DWORD stageClock = timeGetTime();
    IVTimer* timer = Vision::GetTimer();
    QMFramework* app = g_spApplication.GetPtr();

    // Frame limiter.
    Notify(EClientStage::Limiter);
    if (timer && s.minimumFrameTime > 0.0f) {
        // Brings the timer up to date before its time is read below; without it the difference to
        // the previous frame would not grow.
        timer->Update();
    }
    // A frozen timer (a paused cutscene) stands: its frames run with a step
    // of 0 and are limited on the wall clock instead, rather than waiting for
    // a game time that does not come or running as fast as the loop spins.
    if (timer && s.minimumFrameTime > 0.0f) {
        // With a counter of 10,000,000 ticks a second, 50,000 ticks since the last frame are 0.005
        // s, too early for the default minimum, while 100,000 ticks are 0.01 s and let the frame
        // run. The comparison of the two counters guards the unsigned subtraction: a counter
        // behind the stored one would otherwise wrap to a huge difference. Without a stored
        // counter or a known rate the frame runs unlimited.
        const std::uint64_t counter = VGLGetTimer();
        const std::uint64_t perSecond = VGLGetTimerResolution();
        if (timer->IsFrozen() && s.limiterCounterSet && perSecond > 0 && counter >= s.limiterPrevCounter &&
            static_cast<double>(counter - s.limiterPrevCounter) / static_cast<double>(perSecond) <
                static_cast<double>(s.minimumFrameTime)) {
            // Gives up the rest of the time slice without a fixed wait. The loop keeps polling,
            // which meets the minimum more closely than a sleep of whole milliseconds.
            Sleep(0);
            return true;
        }
    }
    if (timer && s.minimumFrameTime > 0.0f && !timer->IsFrozen()) {
        float t = timer->GetTime();
        // Too early: limiterPrevTime stays as it is, so the time of the skipped passes adds up
        // until it reaches the minimum.
        if (t - s.limiterPrevTime < s.minimumFrameTime) {
            Sleep(0);
            return true;
        }
        float d = t - s.limiterPrevTime;
        // A long stall, such as a slow load, counts as one second of game time. With the previous
        // frame at 10.0 and the timer at 13.5, the time is set back to 11.0 and the step is 1.0;
        // the other 2.5 s are dropped for good, since the timer itself is moved.
        if (d > 1.0f) {
            t = s.limiterPrevTime + 1.0f;
            timer->SetTime(t);
            d = 1.0f;
        }
        timer->SetTimeDifference(d);
        // Stores the corrected time, so the next difference does not bring the dropped seconds
        // back.
        s.limiterPrevTime = t;
    }
    if (timer && s.minimumFrameTime > 0.0f) {
        // Recorded for frozen and running timers alike, so a freeze that starts now already has a
        // recent frame to measure from.
        s.limiterPrevCounter = VGLGetTimer();
        s.limiterCounterSet = true;
    }

    // Stores the milliseconds since the previous call and restarts the clock, so the entries
    // follow each other without gaps. The subtraction is unsigned and survives the wrap of
    // timeGetTime: from 0xFFFFFFFE to 3 gives 5.
    auto measure = [&](int field) {
        const DWORD now = timeGetTime();
        s.record[field] = static_cast<int>(now - stageClock);
        stageClock = now;
    };

    // Application run.
    Notify(EClientStage::AppRun);
    // Without an application object the result is false, which ends the main loop.
    const bool result = app && app->RunFrame();
    measure(1);

    // Frame time.
    Notify(EClientStage::FrameTime);
    // Works out the step a second time, against its own previous time: the limiter may be switched
    // off or bypassed by a frozen timer, and the application run may have moved the clock. This is
    // the value the later stages receive.
    float dt = 0.0f;
    if (timer) {
        float t = timer->GetTime();
        dt = t - s.frameTimePrevTime;
        // The same one-second cap as in the limiter, and the only one in force when the limiter is
        // off.
        if (dt > 1.0f) {
            t = s.frameTimePrevTime + 1.0f;
            timer->SetTime(t);
            dt = 1.0f;
        } else if (dt < 0.0f) {
            // A clock that went backwards still gives a small positive step. A step of exactly 0,
            // as from a frozen timer, is passed on unchanged.
            dt = 0.0001f;
        }
        // After a jump backwards this takes over the earlier time, so the next step is measured
        // from there and comes out normal.
        s.frameTimePrevTime = t;
        timer->SetTimeDifference(dt);
    }
    measure(2);

    Notify(EClientStage::Community, dt);
    CAttendanceCheckManager::GetInstance().UpdatePlayTime();
    CBoosterEffectManager::GetInstance().UpdateBoosters();
    CCommunityManager::GetInstance().Update();
    measure(3);

    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // Zeroed before the packet stage and copied into the record near the end, so entries 7 and 8
    // show what was counted in this pass.
    socket.m_nPacketCount[0] = 0;
    socket.m_nPacketCount[1] = 0;

    Notify(EClientStage::World, dt);
    if (g_pWorldResourceHandler) g_pWorldResourceHandler->Update(dt, 0);
    measure(4);

    Notify(EClientStage::Party, dt);
    CPartySearchManager::GetInstance().Update(dt);
    measure(5);

    Notify(EClientStage::Packet, dt);
    CPacketParser::GetInstance().Update(dt);
    measure(6);

    Notify(EClientStage::AsyncPacket, dt);
    if (g_pAsyncPacketProcessManager) g_pAsyncPacketProcessManager->Process(dt);
    measure(9);

    Notify(EClientStage::AsyncLoad, dt);
    if (g_pAsyncLoadManager) g_pAsyncLoadManager->Update(dt);
    measure(12);

    Notify(EClientStage::Object, dt);
    if (g_pObjectMng) g_pObjectMng->Update(dt);
    measure(13);

    Notify(EClientStage::Scene, dt);
    SceneManager::GetInstance().Update(dt);
    // Runs inside the scene stage, so the script's time is counted in entry 14.
    UiScript::Poll();
    measure(14);

    Notify(EClientStage::AutoBot, dt);
    measure(15);

    // Entries 7, 8, 10 and 11 are counts; the others hold milliseconds, apart from entry 0, which
    // is set to 0.
    s.record[7] = socket.m_nPacketCount[0];
    s.record[8] = socket.m_nPacketCount[1];
    s.record[10] = g_pAsyncPacketProcessManager ? g_pAsyncPacketProcessManager->GetProcessedCount() : 0;
    s.record[11] = g_pAsyncPacketProcessManager ? g_pAsyncPacketProcessManager->GetQueuedAtPassStart() : 0;
    s.record[0] = 0;
    // Called once the record is complete. Passes held back by the limiter do not get here, so they
    // leave no profile.
    if (app) app->FrameProfile(s.record);
    return result;
}

// Called about once a second. The server time moves on every tick, while packets and the UI are
// handled here only if the window is minimised, the session is locked or the window is being
// dragged. Dragging holds the thread in the system's own message loop, where timers are still
// delivered but the main loop stands still; without this the connection would go unserved. The
// fixed step of 1.0 matches the timer's 1000 ms.
void OnSecondTimer(HWND, UINT, UINT_PTR, DWORD systemTimeMs) {
    CGameServerTimeManager::GetInstance().OnTimer(systemTimeMs);
    const UIManager& ui = UIManager::GetInstance();
    // The video system is checked first, so that the window is not asked for before it exists.
    const bool inactive = (Vision::Video::IsInitialized() && IsIconic(Vision::Video::GetWindow())) ||
                          ui.IsSessionLocked() || ui.IsWindowDragging();
    if (!inactive) return;
    Notify(EClientStage::TimerPacket, 1.0f);
    CPacketParser::GetInstance().Update(1.0f);
    Notify(EClientStage::TimerBackgroundUI, 1.0f);
    UIManager::GetInstance().UpdateWhileMinimised(1.0f);
}

// Takes down what InitClient built, and must also work after a start that stopped halfway, which
// is why the services with a release call are tested for null. The order matters: links to a
// service are cleared before it is deleted, the socket closes before the managers, and the engine
// goes after the game objects. Returns true when there was nothing to do after an aborted start
// and false after a full teardown; WinMain ignores the result.
bool ShutdownClient() {
    auto& s = State();
    if (s.aborted) return true;

    UiScript::Stop();
    // Both listeners are removed before the journal is written, so the teardown below adds no
    // entries through them.
    BandiVideoLibrary::SetRecordListener({});
    VisFile_cl::SetReadListener(nullptr);
    UiScript::WriteMovieJournalFromEnvironment();
    (void)Vision::Camera().SetJournalFile(nullptr);
    (void)VFmodManager::GlobalManager().SetJournalFile(nullptr);

    Notify(EClientStage::ShutdownSplash);
    KillProcessesByName(kSplashProgramName);
    Notify(EClientStage::ShutdownLoader);
    if (g_pLoaderTaskScheduler) {
        // Loading is stopped before the managers and resources below are released, so that no load
        // is left running for something already gone.
        g_pLoaderTaskScheduler->ShutdownLoaderScheduler();
        DeleteService(g_pLoaderTaskScheduler);
    }
    Notify(EClientStage::ShutdownAccessibility);
    CGeneral::GetInstance().RestoreAccessibilityShortcuts();
    Notify(EClientStage::ShutdownWebViews);
    // Views are removed only when the web core was started; a run without web pages has none.
    if (GameWebViewManager::GetInstance().IsCoreStarted()) GameWebViewManager::GetInstance().RemoveAllWebViews();
    // The web views' calls (creations, pages, removals) and the characters'
    // appearance calls, when the run names files for them.
    WriteJournalFromEnvironment("QM_WEB_JOURNAL", WebCoreStandIn::GetJournal(), "web view");
    if (AppearanceJournal::IsEnabled())
        WriteJournalFromEnvironment("QM_APPEARANCE_JOURNAL", AppearanceJournal::Lines(), "appearance");
    Notify(EClientStage::ShutdownCursor);
    // The confinement of the cursor applies to the whole desktop and not just to this window, so
    // it is lifted explicitly, as is the mouse capture.
    ClipCursor(nullptr);
    ReleaseCapture();

    Notify(EClientStage::ShutdownReleases);
    InterActionManager::GetInstance().Release();
    EntityHeadUpDisplayMgr::GetInstance().Release();
    AkashicRecordManager::GetInstance().Release();
    MeshAttachmentManager::GetInstance().Release();
    SummonMonsterManager::GetInstance().Release();
    ContentsSnapshot::GetInstance().Release();
    g_spMainCamera = nullptr;

    Notify(EClientStage::ShutdownServices);
    RemoveNetworkServices();
    DeleteService(g_pKeyboardBuffer);
    // The link points into the registry deleted a few lines below, so it must go first. The
    // comparison leaves a link alone that someone else has set in the meantime.
    if (g_pObjectMng && GetOptionNeighbours().objects == &g_pObjectMng->GetOptionObjects())
        GetOptionNeighbours().objects = nullptr;
    if (g_pObjectMng) {
        // The local player entity is disposed before the registry goes.
        if (CMyPlayer* player = g_pObjectMng->GetMyPlayer()) player->DisposeObject();
        DeleteService(g_pObjectMng);
    }
    // The same rule for the remaining links: clear one only if it still holds what InitClient put
    // there. After a partial start both sides of this comparison can be null, and the assignment
    // then changes nothing.
    if (GetObjectMngNeighbours().characterLoads == g_pAsyncLoadManager) GetObjectMngNeighbours().characterLoads = nullptr;
    if (GetObjectMngNeighbours().skillList == &CMySkillList::GetRegistryHook()) GetObjectMngNeighbours().skillList = nullptr;
    if (GetObjectMngNeighbours().mapIcons == &CMapDataManager::GetInstance()) GetObjectMngNeighbours().mapIcons = nullptr;
    if (GetObjectMngNeighbours().monsterWorld == &ClientMonsterWorld::GetInstance())
        GetObjectMngNeighbours().monsterWorld = nullptr;
    if (g_pMonsterPresentation == &InGameMonsterPresentation::GetInstance()) g_pMonsterPresentation = nullptr;
    if (GetObjectMngNeighbours().targetWindow == &InGameMonsterPresentation::GetInstance())
        GetObjectMngNeighbours().targetWindow = nullptr;
    if (GetObjectMngNeighbours().feralogue == &CFeralogueMgr::GetInstance()) GetObjectMngNeighbours().feralogue = nullptr;
    RemoveInGamePorts();
    if (&NpcWorld() == &ClientNpcWorld()) SetNpcWorld(nullptr);
    ScenePickPort::Remove();
    if (&VUserInterfaceHandler::GetGameState() == &InGameInputState::GetInstance())
        VUserInterfaceHandler::SetGameState(nullptr);
    // Deleted after the registry that used it and after the link to it has been cleared, since the
    // comparison above still needs the pointer.
    DeleteService(g_pAsyncLoadManager);
    // The deferred packet queue is created with the other services and goes
    // with them (it would otherwise outlive shutdown with its packets).
    DeleteService(g_pAsyncPacketProcessManager);
    if (g_pWorldResourceHandler) {
        g_pWorldResourceHandler->Release();
        DeleteService(g_pWorldResourceHandler);
    }
    if (g_pSectorHandler) {
        g_pSectorHandler->Release();
        DeleteService(g_pSectorHandler);
    }
    if (g_pGameDirector) {
        g_pGameDirector->DeregisterCallbacks();
        DeleteService(g_pGameDirector);
    }
    if (g_pEtcWindowMessageHandler) {
        // The callbacks must come off before the object is deleted, or the next event would call
        // into freed memory.
        g_pEtcWindowMessageHandler->DeregisterCallbacks();
        DeleteService(g_pEtcWindowMessageHandler);
    }

    Notify(EClientStage::ShutdownMedia);
    GameVideoSystem::GetInstance().Shutdown();
    GameScriptManager::GetInstance().Release();
    SceneManager::GetInstance().DeInit();
    UIManager::GetInstance().Shutdown();
    DeleteService(g_pCutSceneManager);
    // The connection ends here: queued sends get their short flush and the
    // network thread is joined, before the managers it reports to go.
    CPacketParser::GetInstance().GetSocket().Shutdown(XIOCPClient::kMaxFlushMs);

    Notify(EClientStage::ShutdownManagers);
    CMySkillList::GetInstance().Release();
    CQuestMgr::GetInstance().Release();
    CSharePointManager::GetInstance().Release();
    CGameNavigatorManager::GetInstance().Release();
    CGeneralMessageAlarmManager::GetInstance().Release();
    CGameItemUseInfoManager::GetInstance().Clear();
    CCustomerGradeMgr::GetInstance().Release();
    CLeagueManager::GetInstance().Release();
    CBoosterEffectManager::GetInstance().Release();
    CGameServerTimeManager::GetInstance().Reset();
    CAttendanceCheckManager::GetInstance().Reset();
    CNoticePopupManager::GetInstance().Release();
    CItemNameAutoCompleteManager::GetInstance().Release();
    CItemExchangeManager::GetInstance().Release();
    CItemCoolTimeManager::GetInstance().Reset();
    CProductionLimitManager::GetInstance().Release();
    CNetCafeBenefitManager::GetInstance().Release();
    CMySocketManager::GetInstance().Release();
    CMyBroachManager::GetInstance().Release();
    CMyRePackageCostumeItemManager::GetInstance().Release();
    CLoadingTipManager::GetInstance().Release();
    CForceMgr::GetInstance().Clear();
    CServerOptionManager::GetInstance().Clear();
    CRouletteEventManager::GetInstance().Reset();
    CWorldModeManager::GetInstance().Release();
    CRoguelikeGameModeManager::GetInstance().Release();
    CMyRoomNoticeManager::GetInstance().ReleaseData();
    CRaidOpenTimeManager::GetInstance().Release();
    // From here to CPhotoManager the managers have no start call in InitClient. They are
    // process-wide instances, so whatever they gathered during play is dropped here.
    CWeeklyMissionManager::GetInstance().ClearAll();
    CBattleArenaManager::GetInstance().ResetMatching(true);
    CBattleArenaManager::GetInstance().Release();
    CBattleOperationManager::GetInstance().Reset();
    CBattleRoomManager::GetInstance().Release();
    CWorldEventManager::GetInstance().Release();
    CPhotoManager::GetInstance().Release();
    // Released at exit with the static objects: here, while the UI manager
    // they ask for their windows still exists (its windows are gone, so the
    // look-ups find none), not in their destructors, which run in no order
    // that keeps it alive.
    CAchievementManager::GetInstance().Release();
    CHelperManager::GetInstance().Release();
    CPartySearchManager::GetInstance().Release();
    VScaleformGamePadManager::GetInstance().Release();
    GameSoundSystem::GetInstance().Shutdown();

    Notify(EClientStage::ShutdownResources);
    UnregisterGameResourceManagers();

    Notify(EClientStage::ShutdownApplication);
    ParticleEffectSpawner::Release();
    // Ends the application but keeps the object; the smart pointer still holds it after this
    // function returns.
    if (g_spApplication) g_spApplication->DeInitialize();

    Notify(EClientStage::ShutdownEngine);
    VisShaderFXLibManager_cl::GetInstance().ResetCompiledEffectCaches();
    VisFile_cl::ClearPackingFileMetaData();
    GameWorldManager::GetInstance().Shutdown();
    VisFile_cl::RemoveAllDataDirectories();
    // The plug-ins are unloaded after the application, the world and the game managers have ended,
    // because those were built on top of them.
    VisPluginManager_cl::UnloadAllEnginePlugins();
    s.shaderCompiler = nullptr;

    Notify(EClientStage::ShutdownKeys);
    // The counterpart of the call with false in step 8; without it the setting would outlast the
    // client.
    SetAccessibilityShortcutKeys(true);
    // A low-level hook receives the keystrokes of the whole desktop, so it is removed explicitly.
    // The handle is null if the start did not get as far as installing it or the installation
    // failed.
    if (s.keyboardHook) {
        UnhookWindowsHookEx(s.keyboardHook);
        s.keyboardHook = nullptr;
    }

    Notify(EClientStage::ShutdownLogs);
    CDebugLog::CreateUserLogFile(nullptr);
    WriteMissingFileReport();
    // Comes last, so that lines logged by the steps before it are written out too.
    CDebugLog::Flush();
    return false;
}
