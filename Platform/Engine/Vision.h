#pragma once
// The engine's global services: the application, the timer, the engine
// callbacks, the video device with its main window, the renderer settings,
// the world and the console.
#include "Engine/VCallback.h"
#include "Win32/WinTypes.h"

class IVisApp_cl;
class IVTimer;
class VActionManager;

struct VisCallbackManager_cl {
    VCallback OnEngineInit;
    VCallback OnEngineDeInit;
    VCallback OnWorldInit;
    VCallback OnWorldDeInit;
    VCallback OnUpdateSceneBegin;
    VCallback OnFrameUpdatePreRender;
    VCallback OnUpdateSceneFinished;
    VCallback OnBeforeSceneLoaded;
    VCallback OnAfterSceneLoaded;
    // Raised around the unloading of the world.
    VCallback OnBeforeSceneUnloaded;
    VCallback OnAfterSceneUnloaded;
    // Members 30 and 32 of the engine's callback list: the world's object
    // picking is switched off and on.
    VCallback OnDisableObjectPicking;
    VCallback OnEnableObjectPicking;
    // The video device was reset: render targets and attached movies must
    // be set up again.
    VCallback OnRenderReset;
};

struct VisRendererState {
    int defaultTextureFilterMode = 0;
    int entitySortingCriterion = 0;
    int maxAnisotropy = 1;
    // The physics visualisation and the renderer's two debug displays (which
    // displays is the engine's): kept as set, nothing is drawn.
    bool physicsVisualization = false;
    bool debugDisplays[2] = {false, false};
    bool benignWarnings = true;
    unsigned char firstFlag = 0;  // the renderer object's first flag byte
    unsigned profilingColor = 0;  // RGBA
};

namespace Vision {
void SetApplication(IVisApp_cl* app);
IVisApp_cl* GetApplication();
// The engine owns the installed timer: it takes a reference and releases the
// previous one.
void SetTimer(IVTimer* timer);
IVTimer* GetTimer();
// The timer of the UI (its movies' clock), owned like the engine timer and
// updated at the start of every engine run step; null until one is set.
void SetUITimer(IVTimer* timer);
IVTimer* GetUITimer();
VisCallbackManager_cl& Callbacks();
VActionManager& GetActionManager();
VisRendererState& Renderer();
bool IsInitialized();
void InitWorld();
bool IsWorldInitialized();
// Unloads the world: a loaded world is de-initialised first (its
// de-initialisation callback is raised once); the next scene load
// initialises the world again.
void DeInitWorld();
// Ends the engine: de-initialises the world and releases the timer.
void Shutdown();

namespace Video {
bool IsInitialized();
HWND GetWindow();
bool IsHeadless();
void SetHeadlessModeEnabled(bool on);
// The video mode's size; 0 while the video is not initialised.
int GetXRes();
int GetYRes();
// Internal: the application records its video mode before the engine starts.
void SetVideoMode(int width, int height);
}  // namespace Video

// Internal: the application's engine start and end.
void NoteEngineStarted(const char* windowTitle);
void NoteEngineEnded();
}  // namespace Vision
