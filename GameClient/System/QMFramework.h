#pragma once
// The client's application object: turns start-up's flags into the engine
// configuration, starts and ends the engine, runs the engine frame for the
// frame function and keeps the frame statistics and the frame profile.
#include <array>
#include <string>
#include <vector>

#include "Engine/VisionApp.h"
#include "Physics/VisPhysicsRaycast.h"

// Stage timing record of one frame (see RunClientFrame).
using FrameTimingRecord = std::array<int, 16>;

// Creation flags.
constexpr unsigned QM_CREATE_FULLSCREEN = 0x1;
constexpr unsigned QM_CREATE_MULTISAMPLE_1 = 0x4;
constexpr unsigned QM_CREATE_MULTISAMPLE_2 = 0x8;
constexpr unsigned QM_CREATE_VSYNC = 0x10;
constexpr unsigned QM_CREATE_BORDERLESS = 0x20;
constexpr unsigned QM_CREATE_MULTISAMPLE_3 = 0x400;
constexpr unsigned QM_CREATE_NO_DATA_DIRECTORIES = 0x800;
constexpr unsigned QM_CREATE_CHECK_RESOLUTION = 0x200000;
constexpr unsigned QM_CREATE_HEADLESS = 0x1000000;

struct VDisplayMode {
    int width;
    int height;
};

class QMFramework : public VisionApp_cl {
public:
    // The vertical field of view of the main render context on screens more
    // than three times as wide as high.
    static constexpr float kVeryWideScreenFovY = 73.73979f;

    QMFramework();
    ~QMFramework() override;

    [[nodiscard]] bool Initialize(const char* dataDirectory, unsigned creationFlags, int width, int height,
                                  unsigned engineFlags, int engineThreadValue);
    // After the world's start: no physics visualisation or debug displays,
    // anisotropy 8, a directional shadow map on the light of the index (none
    // for -1), and every entity's animation configuration, light-grid
    // sampling, shadow render bit and light mask set as the scene wants them.
    void SetupScene(int shadowLightIndex);
    // One engine frame; false ends the main loop.
    bool RunFrame();
    void FrameProfile(const FrameTimingRecord& record);
    void DeInitialize();

    bool IsAppInitialized() const { return m_bInitialized; }
    bool IsVeryWideScreen() const { return m_bVeryWideScreen; }
    float GetFramesPerSecond() const { return m_fFPS; }
    // Starts the frame statistics afresh: lowest rate 1000, shortest frame
    // 10000 ms, longest 0 ms, and the shown report values likewise.
    void ResetFrameStatistics();
    float GetLowestFramesPerSecond() const { return m_fLowestFPS; }
    float GetShownLowestFramesPerSecond() const { return m_fLastReportLowestFPS; }
    float GetShownShortestFrameSeconds() const { return m_fLastReportShortestTick; }
    float GetShownLongestFrameSeconds() const { return m_fLastReportLongestTick; }
    int GetEngineThreadCount() const { return m_iEngineThreads; }
    float GetInitialVolume() const { return m_fInitialVolume; }

    // The adapter's display modes, as the video device would list them.
    static void SetAdapterModes(const std::vector<VDisplayMode>& modes);

private:
    void _CheckFullScreenResolution(int& width, int& height);
    void _WriteReport();

    bool m_bInitialized = false;
    unsigned m_iCreationFlags = 0;
    bool m_bVeryWideScreen = false;
    int m_iEngineThreads = 0;
    float m_fInitialVolume = 0.0f;
    std::string m_strCaption;

    int m_iFrameCount = 0;
    float m_fAccumulatedTime = 0.0f;
    float m_fFPS = 0.0f;
    float m_fLowestFPS = 1000.0f;
    int m_iShortestTick = 10000;
    int m_iLongestTick = 0;
    float m_fLastReportLowestFPS = 1000.0f;
    float m_fLastReportShortestTick = 10.0f;
    float m_fLastReportLongestTick = 0.0f;
    bool m_bTickClockStarted = false;
    unsigned m_dwLastProfileTick = 0;
    FrameTimingRecord m_CurrentRecord{};
    std::vector<FrameTimingRecord> m_ReportWindow;
    int m_iOverlayX = 10;
    std::string m_strWorkingDirectory;
    // Installed while the engine runs: its step finishes the frame's queued casts.
    VisPhysicsModule_cl m_PhysicsModule;
};
