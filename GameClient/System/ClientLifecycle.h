#pragma once
// The client process: entry point, start-up, the timed frame and shutdown.
#include "Engine/VRefCounter.h"
#include "Win32/WinTypes.h"

class QMFramework;

// The client's program name, the splash program and the start word agreed
// with it.
inline constexpr const char* kClientProgramName = "Quillmarch100.exe";
inline constexpr const char* kSplashProgramName = "QMLoading.exe";
inline constexpr const char* kSplashStartWord = "lymoqklxp_zanqghoytq_hyuzfrtyo";

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
// The start-up sequence; false means the process must end.
bool InitClient();
// One frame; false ends the main loop.
bool RunClientFrame();
// The shutdown sequence; true without doing anything after an aborted start-up.
bool ShutdownClient();
// The one-second window timer.
void OnSecondTimer(HWND window, UINT message, UINT_PTR timerId, DWORD systemTimeMs);

// The frame limiter's minimum frame time in seconds (1/120.1 by default).
void SetMinimumFrameTime(float seconds);
float GetMinimumFrameTime();
bool IsStartupAborted();

// The application object (empty until start-up creates it).
extern VSmartPtr<QMFramework> g_spApplication;

// Frame stages, in the order the frame runs them; an observer sees each stage
// begin (tests and diagnostics). The one-second timer reports the stages it
// runs while the client is inactive, and the shutdown its steps, in order:
// the splash program, the loader scheduler, the accessibility keys, the web
// views, the cursor, the effect and camera releases, the central services,
// the media, scenes and UI, the managers, the resource managers, the
// application object, the engine, the keyboard keys and hook, the logs.
enum class EClientStage { Limiter, AppRun, FrameTime, Community, World, Party, Packet, AsyncPacket, AsyncLoad,
                          Object, Scene, AutoBot, TimerPacket, TimerBackgroundUI,
                          ShutdownSplash, ShutdownLoader, ShutdownAccessibility, ShutdownWebViews, ShutdownCursor,
                          ShutdownReleases, ShutdownServices, ShutdownMedia, ShutdownManagers, ShutdownResources,
                          ShutdownApplication, ShutdownEngine, ShutdownKeys, ShutdownLogs };
using ClientStageObserver = void (*)(EClientStage stage, float timeStep);
void SetClientStageObserver(ClientStageObserver observer);
