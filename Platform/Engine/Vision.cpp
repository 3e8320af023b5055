#include "Engine/Vision.h"

#include "Engine/IVTimer.h"
#include "Engine/VAction.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisSceneManager.h"
#include "Engine/VisVideo.h"
#include "Engine/VisionApp.h"
#include "Win32/Window.h"

namespace {
struct EngineState {
    IVisApp_cl* app = nullptr;
    IVTimer* timer = nullptr;
    IVTimer* uiTimer = nullptr;
    bool initialized = false;
    bool world = false;
    bool headless = true;
    int videoWidth = 0;
    int videoHeight = 0;
    VisRendererState renderer;
};
EngineState& TheEngineState() {
    static EngineState s;
    return s;
}
}  // namespace

namespace Vision {
void SetApplication(IVisApp_cl* app) { TheEngineState().app = app; }
IVisApp_cl* GetApplication() { return TheEngineState().app; }

namespace {
void InstallEngineTimer(IVTimer*& slot, IVTimer* timer) {
    if (timer == slot) return;
    if (timer) {
        timer->AddRef();
        timer->Init();
    }
    IVTimer* old = slot;
    slot = timer;
    if (old) old->Release();
}
}  // namespace

void SetTimer(IVTimer* timer) { InstallEngineTimer(TheEngineState().timer, timer); }
IVTimer* GetTimer() { return TheEngineState().timer; }
void SetUITimer(IVTimer* timer) { InstallEngineTimer(TheEngineState().uiTimer, timer); }
IVTimer* GetUITimer() { return TheEngineState().uiTimer; }

VisCallbackManager_cl& Callbacks() {
    // Never destroyed: handlers that other static objects own (the UI
    // manager's panels and their windows) deregister from it at exit.
    static VisCallbackManager_cl* const callbacks = new VisCallbackManager_cl;
    return *callbacks;
}

VActionManager& GetActionManager() {
    static VActionManager manager = [] {
        VActionManager m;
        m.RegisterModule(&GetEngineModule());
        return m;
    }();
    return manager;
}

VisRendererState& Renderer() { return TheEngineState().renderer; }

VisVideoCallbacks_cl& VideoCallbacks() {
    static VisVideoCallbacks_cl callbacks;
    return callbacks;
}

VisConsoleManager_cl& GetConsoleManager() {
    static VisConsoleManager_cl console;
    return console;
}
bool IsInitialized() { return TheEngineState().initialized; }

void InitWorld() {
    if (TheEngineState().world) return;
    TheEngineState().world = true;
    Callbacks().OnWorldInit.TriggerCallbacks();
}

bool IsWorldInitialized() { return TheEngineState().world; }

void DeInitWorld() {
    auto& s = TheEngineState();
    // Only a loaded world is de-initialised: the empty world of the start-up
    // stays as it is until a scene has been loaded into it.
    const bool loaded = !VSceneLoader::GetCurrentScenePath().empty();
    if (s.world && loaded) {
        Callbacks().OnWorldDeInit.TriggerCallbacks();
        s.world = false;
    }
    VSceneLoader::UnloadWorld();
}

void Shutdown() {
    auto& s = TheEngineState();
    if (s.world) {
        Callbacks().OnWorldDeInit.TriggerCallbacks();
        s.world = false;
    }
    SetTimer(nullptr);
    SetUITimer(nullptr);
}

namespace Video {
bool IsInitialized() { return TheEngineState().initialized; }
HWND GetWindow() { return Win32Window::MainWindow(); }
bool IsHeadless() { return TheEngineState().headless; }
void SetHeadlessModeEnabled(bool on) { TheEngineState().headless = on; }
int GetXRes() { return TheEngineState().initialized ? TheEngineState().videoWidth : 0; }
int GetYRes() { return TheEngineState().initialized ? TheEngineState().videoHeight : 0; }
void SetVideoMode(int width, int height) {
    TheEngineState().videoWidth = width;
    TheEngineState().videoHeight = height;
    // The main render context covers the video area: the screen points it
    // projects and the screen rays through them are pixels of one size. A
    // mode without a size gives the context its start size back.
    VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext();
    if (width > 0 && height > 0)
        main->SetSize(width, height);
    else
        main->SetSize(VisRenderContext_cl::kStartWidth, VisRenderContext_cl::kStartHeight);
}
}  // namespace Video

void NoteEngineStarted(const char* windowTitle) {
    TheEngineState().initialized = true;
    VisRenderContext_cl::GetMainRenderContext()->ResetView();
    HWND window = Win32Window::CreateMainWindow(windowTitle);
    window->proc = &VInputCallbacks::MainWindowProc;
    Callbacks().OnEngineInit.TriggerCallbacks();
}

void NoteEngineEnded() {
    if (!TheEngineState().initialized) return;
    Callbacks().OnEngineDeInit.TriggerCallbacks();
    TheEngineState().initialized = false;
    Win32Window::DestroyMainWindow();
}
}  // namespace Vision

VisSceneManager_cl& Vision::GetSceneManager() {
    static VisSceneManager_cl manager;
    return manager;
}
