/*
 * Runs the application's life: engine start, one frame per Run call, and engine end. InitEngine
 * has to succeed before Run does anything. Quit requests from a signal, from Quit or from the
 * frame limit meet in one flag, which Run checks before it starts a frame's work.
 */
#include "Engine/VisionApp.h"
#include "Engine/VisResourceSystem.h"

#include "Engine/VInputManager.h"
#include "Engine/VisMeshBuffer.h"

#include <csignal>
#include <cstdlib>

#include "Engine/IVTimer.h"
#include "Engine/VResourceSnapshot.h"
#include "Engine/VisGame.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/Vision.h"
#include "Win32/Time.h"

namespace {
// The handler does no more than set this flag, as little else is allowed inside a signal handler;
// Run picks it up on its next call.
volatile std::sig_atomic_t g_quitSignal = 0;
extern "C" void OnQuitSignal(int) { g_quitSignal = 1; }
}  // namespace

VisionApp_cl::VisionApp_cl(const char*) {
    // Text that is not a number gives 0, which means no limit.
    if (const char* env = std::getenv("QM_HEADLESS_FRAMES")) m_iHeadlessFrameLimit = std::atol(env);
}

VisionApp_cl::~VisionApp_cl() {
    if (Vision::GetApplication() == this) Vision::SetApplication(nullptr);
}

namespace {
struct EngineStartFailure {
    bool pending = false;
    bool inputUp = false;
};
EngineStartFailure g_startFailure;
}  // namespace

void VisionApp_cl::FailNextEngineStart(bool inputManagerUp) { g_startFailure = {true, inputManagerUp}; }

bool VisionApp_cl::InitEngine(VisAppConfig_cl* config) {
    if (config) m_appConfig = *config;
    VInputManagerPC::SetInitialized(true);
    if (g_startFailure.pending) {
        VInputManagerPC::SetInitialized(g_startFailure.inputUp);
        // Cleared before returning, so only one start fails and the next attempt goes through.
        g_startFailure = {};
        return false;
    }
    m_bEngineInitialized = true;
    m_bQuit = false;
    const int width = m_appConfig.m_videoConfig.m_iXRes, height = m_appConfig.m_videoConfig.m_iYRes;
    // The size is recorded before the start is noted, because that raises the engine-init
    // callback, whose handlers may ask for the resolution.
    Vision::Video::SetVideoMode(width, height);
    // The main render context covers the main window: screen points it
    // projects are pixels of the video mode.
    if (width > 0 && height > 0) VisRenderContext_cl::GetMainRenderContext()->SetSize(width, height);
    Vision::NoteEngineStarted(m_appConfig.m_videoConfig.m_windowConfig.m_title.c_str());
    return true;
}

void VisionApp_cl::DeInitEngine() {
    if (!m_bEngineInitialized) return;
    VInputManagerPC::SetInitialized(false);
    // Entities go while the engine still counts as initialized, before the de-init callback is
    // raised.
    VisGame_cl::RemoveAllEntities();
    Vision::NoteEngineEnded();
    m_bEngineInitialized = false;
}

bool VisionApp_cl::Run(bool) {
    if (!m_bEngineInitialized) return false;
    PumpWindowMessages();
    // Checked after the messages are pumped, so a quit requested by a message handler stops this
    // very frame.
    if (g_quitSignal) m_bQuit = true;
    if (m_bQuit) return false;
    auto& cb = Vision::Callbacks();
    if (IVTimer* ui = Vision::GetUITimer()) ui->Update();
    const IVTimer* timer = Vision::GetTimer();
    Vision::TickScheduledSnapshots(timer ? timer->GetTimeDifference() : 0.0f);
    cb.OnUpdateSceneBegin.TriggerCallbacks();
    // Read again because the scene-begin handlers have run since; a change they made to the timer
    // reaches the passes below. Without a timer the step is 0.
    const float dt = timer ? timer->GetTimeDifference() : 0.0f;
    VisGame_cl::RunEntityPass(dt);
    VisResourceSystem_cl::TickResourceManagers(dt);
    if (IVisPhysicsModule_cl* physics = GetPhysicsModule()) physics->OnRunPhysics(dt);
    cb.OnFrameUpdatePreRender.TriggerCallbacks();
    // The offscreen contexts of the engine's list, then the main view.
    VisRenderContextList_cl::RenderFrame();
    // The render loop's hook entries that overlay passes use.
    VisRenderLoopHelper_cl::TriggerRenderHook(kRenderHookOverlayEntry);
    cb.OnUpdateSceneFinished.TriggerCallbacks();
    VisGame_cl::FreeRemovedEntities();
    ++m_iRunCount;
    // With a limit of 3, the third call still runs in full and returns true; the fourth returns
    // false.
    if (m_iHeadlessFrameLimit > 0 && m_iRunCount >= m_iHeadlessFrameLimit) m_bQuit = true;
    return true;
}

void VisionApp_cl::InstallQuitSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}
