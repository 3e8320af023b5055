/*
 * Runs the engine application from start to shutdown: it turns creation flags into a video
 * configuration, starts the engine, prepares a scene's lights and entities, drives frames and
 * measures them. Initialize must succeed before RunFrame does anything, and DeInitialize closes
 * that gate again. The settings gather in m_appConfig, which the resolution check may still change
 * before InitEngine reads it. FrameProfile collects one timing record per call into windows of
 * about a second and has _WriteReport log a window whose longest tick beats the last one reported.
 */
#include "System/QMFramework.h"

#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "Engine/IVTimer.h"
#include "Engine/VInputManager.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisLightSource.h"
#include "Engine/VisError.h"
#include "Engine/VStreamProcessor.h"
#include "Engine/VisFile.h"
#include "Engine/VisMessage.h"
#include "Engine/VisPlugin.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/VisionAppHelpers.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/COptionManager.h"
#include "Physics/vHavokAiModule.h"
#include "Scene/SceneManager.h"
#include "Sound/VFmodManager.h"
#include "System/General.h"
#include "Win32/Dialogs.h"
#include "Win32/Process.h"
#include "Win32/Time.h"

namespace {
// The order matters: the last entry is the fallback for an unsupported full-screen size, here
// 1920x1080.
std::vector<VDisplayMode> g_adapterModes = {{1280, 720}, {1600, 900}, {1920, 1080}};

// The scene set-up's shadow-map component of the shadow-casting light.
constexpr int kShadowCascades = 2;
// SetupScene sets the ranges for cascades 0 and 1 by hand, so another cascade needs a further
// value here and a further call there.
constexpr float kShadowCascadeRanges[kShadowCascades] = {512.0f, 2048.0f};
constexpr int kShadowMapSize = 2048;
constexpr unsigned kShadowGeometryTypes = 253;
// Its entity settings: animation configuration bits, the light-grid sample
// offset of configurations with bit 0x1, the render bit of shadow casters,
// and the mesh that takes no light.
constexpr unsigned kAnimConfigSceneFlags = 0x4 | 0x8;
constexpr unsigned kAnimConfigLightGridFlag = 0x1;
const hkvVec3 kLightGridSampleOffset(0.0f, 0.0f, 80.0f);
constexpr unsigned kShadowRenderBit = 0x10;
constexpr const char* kUnlitMeshFile = "water01.model";
}

void QMFramework::SetAdapterModes(const std::vector<VDisplayMode>& modes) { g_adapterModes = modes; }

// Remembers the working directory before Initialize moves to the program's own. If getcwd fails,
// the string stays empty and the destructor leaves the directory alone.
QMFramework::QMFramework() : VisionApp_cl("") {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd))) m_strWorkingDirectory = cwd;
}

QMFramework::~QMFramework() {
    if (!m_strWorkingDirectory.empty() && chdir(m_strWorkingDirectory.c_str()) != 0) {
        CDebugLog::ShowLog(2, "QMFramework>> could not restore the working directory %s", m_strWorkingDirectory.c_str());
    }
}

// Checks a full-screen size against the adapter's modes and stores the outcome in three places:
// the video configuration, the options and the general settings file. This happens for an accepted
// size too. With no modes listed, or 2048 and more, the requested size is kept.
void QMFramework::_CheckFullScreenResolution(int& width, int& height) {
    const int count = static_cast<int>(g_adapterModes.size());
    const int requestedW = width, requestedH = height;
    bool passed = false;
    if (count > 0 && count < 2048) {
        // Modes are compared by pixel count, in 64 bits so that large sizes can't overflow.
        // 1600x900 gives 1,440,000 and matches the second default mode; 1024x768 gives 786,432,
        // matches none of the defaults and is replaced.
        const long long pixels = static_cast<long long>(width) * height;
        for (const auto& m : g_adapterModes) {
            if (static_cast<long long>(m.width) * m.height == pixels) {
                passed = true;
                break;
            }
        }
        if (!passed) {
            width = g_adapterModes.back().width;
            height = g_adapterModes.back().height;
        }
    }
    if (!passed)
        VisError_cl::Warning("The selected resolution (%dx%d) isn't supported in fullscreen, using %dx%d instead.",
                             requestedW, requestedH, width, height);
    // This is how the result reaches the engine: Initialize passes copies of its width and height
    // and doesn't read them back.
    m_appConfig.m_videoConfig.m_iXRes = width;
    m_appConfig.m_videoConfig.m_iYRes = height;
    COptionManager::GetInstance().SelectResolution(width, height);
    CGeneral::GetInstance().SaveGeneralIni();
}

// The order of the steps is binding: headless mode, the video configuration and the resolution
// check come before InitEngine, while the render context is used after it. False is returned when
// the engine doesn't start; m_bInitialized is then not set, so a new object's RunFrame keeps
// refusing.
bool QMFramework::Initialize(const char* dataDirectory, unsigned creationFlags, int width, int height,
                             unsigned engineFlags, int engineThreadValue) {
    // 1. Engine application, read cache, flags.
    Vision::SetApplication(this);
    VDiskFileStreamCacheManager::SetReadCacheSize(0x40000);
    m_iCreationFlags = creationFlags;
    if (creationFlags & QM_CREATE_HEADLESS) Vision::Video::SetHeadlessModeEnabled(true);

    // 2. The plug-ins the user interface needs.
    VisionAppHelpers::MakeEXEDirCurrent();
    if (!VisPluginManager_cl::LoadEnginePlugin("VisionEnginePlugin"))
        VisError_cl::FatalError("Could not load VisionEnginePlugin.vPlugin(D)");
    if (!VisPluginManager_cl::LoadEnginePlugin("vScaleformPlugin"))
        VisError_cl::FatalError("Could not load vScaleformPlugin.vPlugin(D)");

    // 3. Message-box caption.
    m_strCaption = dataDirectory ? dataDirectory : "Engine Sample";

    // 4. Very wide screens.
    if (height > 0) m_bVeryWideScreen = static_cast<float>(width) / static_cast<float>(height) > 3.0f;

    // 5. Video configuration.
    VVideoConfig& video = m_appConfig.m_videoConfig;
    // If several multisample flags are set, the highest one wins.
    video.m_eMultiSample = (creationFlags & QM_CREATE_MULTISAMPLE_3)   ? 3
                           : (creationFlags & QM_CREATE_MULTISAMPLE_2) ? 2
                           : (creationFlags & QM_CREATE_MULTISAMPLE_1) ? 1
                                                                       : 0;
    video.m_bFullScreen = (creationFlags & QM_CREATE_FULLSCREEN) != 0;
    video.m_iXRes = width;
    video.m_iYRes = height;
    video.m_bBorderless = (creationFlags & QM_CREATE_BORDERLESS) != 0;
    video.m_windowConfig.preset = VWindowConfig::Shipping;
    video.m_bWaitVRetrace = (creationFlags & QM_CREATE_VSYNC) != 0;
    m_appConfig.m_iInitFlags = engineFlags;
    VStreamProcessor::Initialize(1);

    // 6. Full-screen resolution check.
    if (video.m_bFullScreen && (creationFlags & QM_CREATE_CHECK_RESOLUTION)) {
        // Has to follow the assignments to m_iXRes and m_iYRes above, which would otherwise
        // overwrite the checked size.
        int w = width, h = height;
        _CheckFullScreenResolution(w, h);
    }

    // 7. Title and window style.
    video.m_windowConfig.m_title = "Quillmarch";
    if (!video.m_bFullScreen) video.m_windowConfig.m_iStyle |= video.m_bBorderless ? 0x800000u : 0x80000u;

    // 8. Engine start.
    if (!InitEngine(&m_appConfig)) {
        if (VInputManagerPC::IsInitialized()) VInputManagerPC::GetMouse().DeInit();
        MessageBoxA(nullptr, "Failed to initialize the engine", m_strCaption.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }

    // 9. Data directories.
    if (!(creationFlags & QM_CREATE_NO_DATA_DIRECTORIES)) {
        VisFile_cl::AddDataDirectory(".\\");
        const char* appDir = VBaseAppHelpers::GetApplicationDir();
        // Once accepted, the output directory is also added as a data directory, so files written
        // there can be read back. A refusal is logged and start-up goes on.
        if (VisFile_cl::SetOutputDirectory(appDir)) {
            VisError_cl::SystemMessage("Output directory: %s", appDir);
            VisFile_cl::AddDataDirectory(appDir);
        } else {
            VisError_cl::SystemMessage("Could not set the output directory; the standard one stays");
        }
    }

    // 10. Borderless window.
    if (video.m_bFullScreen || video.m_bBorderless) video.m_windowConfig.SetBorderlessWindow(true);

    // 11. Worker threads.
    if (engineThreadValue >= 0) {
        // A setting of 4 gives 3, and 0 gives -1. A negative setting means automatic: one less
        // than the processors online, so 8 give 7, and 0 if the count can't be read.
        m_iEngineThreads = engineThreadValue - 1;
    } else {
        long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        m_iEngineThreads = static_cast<int>(cpus > 0 ? cpus - 1 : 0);
    }
    // The ideal processor is a hint to the scheduler; it does not bind the thread to processor 0.
    SetThreadIdealProcessor(GetCurrentThread(), 0);

    // 12. Renderer defaults; field of view on very wide screens.
    Vision::Renderer().defaultTextureFilterMode = 7;
    VisionAppHelpers::CheckShaderCompatibility(0, 0);
    // Step 4 decided this from the requested size: 3840x1080 has a ratio of 3.56 and counts as
    // very wide, 2560x1080 with 2.37 does not.
    if (m_bVeryWideScreen) VisRenderContext_cl::GetMainRenderContext()->SetFOV(0.0f, kVeryWideScreenFovY);

    // 13. Initialised.
    m_bInitialized = true;
    // The engine gets a pointer to a member of this object, so DeInitialize must withdraw it
    // before the object goes.
    SetPhysicsModule(&m_PhysicsModule);
    Vision::Renderer().benignWarnings = false;
    vHavokAiModule::GetInstance()->SetConnectToPhysicsWorld(true);

    // 14. Initial sound volume.
    const auto& sound = COptionManager::GetInstance().m_Sound;
    // The option is a percentage: 70 becomes 0.7. With sound switched off the volume starts at 0.
    m_fInitialVolume = sound.soundOn ? static_cast<float>(sound.soundVolume) / 100.0f : 0.0f;
    VFmodManager::GlobalManager().SetVolumeAll(m_fInitialVolume);
    return true;
}

// Applies the scene's render settings to what the engine holds at the time of the call; entities
// created later are not covered. A negative light index skips the shadow set-up.
void QMFramework::SetupScene(int shadowLightIndex) {
    // 1. No physics visualisation and no debug displays.
    VisRendererState& renderer = Vision::Renderer();
    renderer.physicsVisualization = false;
    renderer.debugDisplays[0] = renderer.debugDisplays[1] = false;
    renderer.maxAnisotropy = 8;
    // 2. The shadow-casting light.
    if (VisLightSource_cl* light = shadowLightIndex >= 0 ? VisLightSource_cl::GetLightSource(shadowLightIndex) : nullptr) {
        auto* shadows = new VShadowMapComponentDirectional();
        shadows->SetCascadeCount(kShadowCascades);
        shadows->SetCascadeRange(0, kShadowCascadeRanges[0]);
        shadows->SetCascadeRange(1, kShadowCascadeRanges[1]);
        shadows->SetShadowMappingMode(VShadowMapComponentDirectional::SHADOW_MAPPING_MODE_DEFAULT);
        shadows->SetShadowMapSize(kShadowMapSize);
        shadows->SetGeometryTypes(kShadowGeometryTypes);
        // The light takes over the component when it accepts it; after a refusal it still belongs
        // to this function and is deleted here.
        if (!light->AddComponent(shadows)) delete shadows;
    }
    // 3. The entities of the engine.
    for (int i = 0; i < VisGame_cl::GetEntityCount(); ++i) {
        VisBaseEntity_cl* entity = VisGame_cl::GetEntity(i);
        if (!entity) continue;
        if (VisAnimConfig_cl* config = entity->GetAnimConfig()) {
            config->SetFlags(config->GetFlags() | kAnimConfigSceneFlags);
            if (config->HasVertexAnimResult()) config->ClearVertexAnimResult();
            // The bits added above (0xC) don't include 0x1, so this still tests the entity's own
            // configuration.
            if (config->GetFlags() & kAnimConfigLightGridFlag)
                entity->SetLightGridSamplePosition(true, kLightGridSampleOffset);
            else
                entity->SetLightGridSamplePosition(false);
        }
        const unsigned mask = entity->GetRenderBitmask();
        // The bit is cleared as well as set, so a repeated call follows a change in shadow
        // casting: a mask of 0x13 becomes 0x03 for an entity that casts none.
        entity->SetRenderBitmask(entity->GetCastShadows() ? (mask | kShadowRenderBit) : (mask & ~kShadowRenderBit));
        if (const VDynamicMesh* mesh = entity->GetMesh()) {
            const std::string file = mesh->GetFilename();
            // Both kinds of slash end the path, and the comparison ignores case, so
            // "Models\Water01.MODEL" matches too. A name without a slash is used whole.
            const std::size_t slash = file.find_last_of("/\\");
            const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
            if (strcasecmp(name.c_str(), kUnlitMeshFile) == 0) entity->SetLightInfluenceBitmask(0);
        }
    }
}

// False tells the caller that no frame was run, either before initialisation or once quitting was
// requested; otherwise the engine's own result is returned.
bool QMFramework::RunFrame() {
    if (!m_bInitialized) return false;
    if (WantsToQuit()) return false;
    VGamePlugInSceneManager::GetInstance().ResetMainRenderContext();
    return Run(!SceneManager::GetInstance().IsCurrentScene("LoadingScene"));
}

// Counts a frame and, with tick timing on, records its length. Without an engine timer no time
// accumulates, so the frame rate is not renewed.
void QMFramework::FrameProfile(const FrameTimingRecord& record) {
    m_CurrentRecord = record;
    ++m_iFrameCount;
    if (IVTimer* timer = Vision::GetTimer()) m_fAccumulatedTime += timer->GetTimeDifference();

    const bool tickTime = CGeneral::GetInstance().m_bTickTime;
    if (tickTime) {
        const DWORD now = timeGetTime();
        int tick = 0;
        // Unsigned subtraction stays right when the millisecond clock wraps after about 49.7 days:
        // from 0xFFFFFFF0 to 0x10 gives 32. The first measured frame has no predecessor and
        // records 0.
        if (m_bTickClockStarted) tick = static_cast<int>(now - m_dwLastProfileTick);
        m_bTickClockStarted = true;
        m_dwLastProfileTick = now;
        if (tick < m_iShortestTick) m_iShortestTick = tick;
        if (tick > m_iLongestTick) m_iLongestTick = tick;
        m_CurrentRecord[0] = tick;
        m_ReportWindow.push_back(m_CurrentRecord);
    }

    // Divides by the time really passed, not by one second: 63 frames in 1.05 seconds give 60.
    if (m_fAccumulatedTime >= 1.0f) {
        m_fFPS = static_cast<float>(m_iFrameCount) / m_fAccumulatedTime;
        m_iFrameCount = 0;
        m_fAccumulatedTime = 0.0f;
        if (tickTime) {
            if (m_fFPS < m_fLowestFPS) m_fLowestFPS = m_fFPS;
            // Ticks are in milliseconds and the reported values in seconds. A longest tick of 45
            // is reported after a last report of 0.030, but not after 0.050. The report must come
            // before the resets below, which clear what it reads.
            if (static_cast<float>(m_iLongestTick) * 0.001f > m_fLastReportLongestTick) _WriteReport();
            m_fLowestFPS = 1000.0f;
            m_iShortestTick = 10000;
            m_iLongestTick = 0;
            m_ReportWindow.clear();
        }
    }

    if (COptionManager::GetInstance().m_Game.showFPS) {
        char text[128];
        if (tickTime)
            std::snprintf(text, sizeof(text), "FPS : %.1f (%.1f %.3f %.3f)", m_fFPS, m_fLastReportLowestFPS,
                          m_fLastReportShortestTick, m_fLastReportLongestTick);
        else
            std::snprintf(text, sizeof(text), "FPS : %.1f", m_fFPS);
        VisMessage_cl::Print(1, m_iOverlayX, 10, text);
    }
}

// The high starting values let the first real measurement replace them. A last longest tick of 0
// means that the next window with a tick above 0 is reported again.
void QMFramework::ResetFrameStatistics() {
    m_fLowestFPS = 1000.0f;
    m_iShortestTick = 10000;
    m_iLongestTick = 0;
    m_fLastReportLowestFPS = 1000.0f;
    m_fLastReportShortestTick = 10.0f;
    m_fLastReportLongestTick = 0.0f;
}

// Saves the window's figures first, because the overlay shows them and FrameProfile compares later
// windows with them.
void QMFramework::_WriteReport() {
    m_fLastReportLowestFPS = m_fLowestFPS;
    m_fLastReportShortestTick = static_cast<float>(m_iShortestTick) * 0.001f;
    m_fLastReportLongestTick = static_cast<float>(m_iLongestTick) * 0.001f;
    CDebugLog::ShowLog(2, "FPS : %.1f (%.1f %.3f %.3f)", m_fFPS, m_fLastReportLowestFPS, m_fLastReportShortestTick,
                       m_fLastReportLongestTick);
    std::string list;
    const FrameTimingRecord* worst = nullptr;
    for (size_t i = 0; i < m_ReportWindow.size(); ++i) {
        const auto& r = m_ReportWindow[i];
        char entry[128];
        std::snprintf(entry, sizeof(entry), " %d-%d(%d:%d/%d %d:%d/%d)", static_cast<int>(i + 1), r[0], r[6], r[7],
                      r[8], r[9], r[10], r[11]);
        list += entry;
        // Among equal ticks the last frame wins. The pointer leads into m_ReportWindow, so the
        // window must not change before the detail line is written.
        if (r[0] == m_iLongestTick) worst = &r;
    }
    CDebugLog::ShowLog(2, "TPS List: %s", list.c_str());
    if (worst) {
        const auto& r = *worst;
        // Slots 7, 8, 10 and 11 are printed as they are; the others are scaled by 0.001 like the
        // tick.
        CDebugLog::ShowLog(2,
                           "Tick(%.3f) : AppRun(%.3f) PrevMgr(%.3f) Community(%.3f) World(%.3f) Party(%.3f) "
                           "Packet(%.3f, %d:%d) AsyncPacket(%.3f, %d,%d) AsyncLoad(%.3f) Object(%.3f) Scene(%.3f) "
                           "AutoBot(%.3f)",
                           r[0] * 0.001, r[1] * 0.001, r[2] * 0.001, r[3] * 0.001, r[4] * 0.001, r[5] * 0.001,
                           r[6] * 0.001, r[7], r[8], r[9] * 0.001, r[10], r[11], r[12] * 0.001, r[13] * 0.001,
                           r[14] * 0.001, r[15] * 0.001);
    }
}

// Clears the flag first so that RunFrame refuses from here on, then detaches navigation and
// physics before the engine goes down. The destructor above does not call this. The module and the
// application are withdrawn only if they are still this object's, so a successor's registration
// survives.
void QMFramework::DeInitialize() {
    m_bInitialized = false;
    vHavokAiModule::GetInstance()->SetConnectToPhysicsWorld(false);
    if (GetPhysicsModule() == &m_PhysicsModule) SetPhysicsModule(nullptr);
    DeInitEngine();
    if (Vision::GetApplication() == this) Vision::SetApplication(nullptr);
    Vision::Shutdown();
}
