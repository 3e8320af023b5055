#include "Engine/Vision.h"

#include "Engine/IVTimer.h"
#include "Engine/VAction.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisVideo.h"
#include "Engine/VisionApp.h"
#include "Win32/Window.h"

namespace {
struct EngineState {
    IVisApp_cl* app = nullptr;
    IVTimer* timer = nullptr;
    bool initialized = false;
    bool world = false;
    bool headless = true;
    int videoWidth = 0;
    int videoHeight = 0;
    VisRendererState renderer;
};
EngineState& State() {
    static EngineState s;
    return s;
}
}  // namespace

namespace Vision {
void SetApplication(IVisApp_cl* app) { State().app = app; }
IVisApp_cl* GetApplication() { return State().app; }

void SetTimer(IVTimer* timer) {
    auto& s = State();
    if (timer == s.timer) return;
    if (timer) {
        timer->AddRef();
        timer->Init();
    }
    IVTimer* old = s.timer;
    s.timer = timer;
    if (old) old->Release();
}

IVTimer* GetTimer() { return State().timer; }

VisCallbackManager_cl& Callbacks() {
    static VisCallbackManager_cl callbacks;
    return callbacks;
}

VActionManager& GetActionManager() {
    static VActionManager manager = [] {
        VActionManager m;
        m.RegisterModule(&GetEngineModule());
        return m;
    }();
    return manager;
}

VisRendererState& Renderer() { return State().renderer; }

VisVideoCallbacks_cl& VideoCallbacks() {
    static VisVideoCallbacks_cl callbacks;
    return callbacks;
}

VisConsoleManager_cl& GetConsoleManager() {
    static VisConsoleManager_cl console;
    return console;
}
bool IsInitialized() { return State().initialized; }

void InitWorld() {
    if (State().world) return;
    State().world = true;
    Callbacks().OnWorldInit.TriggerCallbacks();
}

bool IsWorldInitialized() { return State().world; }

void Shutdown() {
    auto& s = State();
    if (s.world) {
        Callbacks().OnWorldDeInit.TriggerCallbacks();
        s.world = false;
    }
    SetTimer(nullptr);
}

namespace Video {
bool IsInitialized() { return State().initialized; }
HWND GetWindow() { return Win32Window::MainWindow(); }
bool IsHeadless() { return State().headless; }
void SetHeadlessModeEnabled(bool on) { State().headless = on; }
int GetXRes() { return State().initialized ? State().videoWidth : 0; }
int GetYRes() { return State().initialized ? State().videoHeight : 0; }
void SetVideoMode(int width, int height) {
    State().videoWidth = width;
    State().videoHeight = height;
}
}  // namespace Video

void NoteEngineStarted(const char* windowTitle) {
    State().initialized = true;
    VisRenderContext_cl::GetMainRenderContext()->ResetView();
    HWND window = Win32Window::CreateMainWindow(windowTitle);
    window->proc = &VInputCallbacks::MainWindowProc;
    Callbacks().OnEngineInit.TriggerCallbacks();
}

void NoteEngineEnded() {
    if (!State().initialized) return;
    Callbacks().OnEngineDeInit.TriggerCallbacks();
    State().initialized = false;
    Win32Window::DestroyMainWindow();
}
}  // namespace Vision
