#pragma once
// The engine application: configuration, engine start and end, and the run
// step that the client's frame calls once per frame. Headless: the run step
// delivers window messages (timers), triggers the per-frame callbacks around
// the entity pass and frees the entities removed by the frame's end, and
// the application is asked to quit after QM_HEADLESS_FRAMES run steps or when
// the process receives SIGINT or SIGTERM.
#include <string>

#include "Engine/VRefCounter.h"

struct VWindowConfig {
    enum Preset { Default, Shipping };
    Preset preset = Default;
    unsigned m_iStyle = 0;
    bool m_bBorderless = false;
    std::string m_title;
    void SetBorderlessWindow(bool on) { m_bBorderless = on; }
};

struct VVideoConfig {
    int m_iXRes = 1024;
    int m_iYRes = 768;
    bool m_bFullScreen = false;
    bool m_bBorderless = false;
    bool m_bWaitVRetrace = false;
    int m_iRefreshRate = 60;  // Hz, used while waiting for the vertical retrace
    int m_eMultiSample = 0;
    VWindowConfig m_windowConfig;
};

struct VisAppConfig_cl {
    VVideoConfig m_videoConfig;
    unsigned m_iInitFlags = 0;
};

// The application's physics module: its pause flag (the world stands still
// while it is set) and the physics step the run step calls once per frame,
// after the entity pass.
class IVisPhysicsModule_cl {
public:
    virtual ~IVisPhysicsModule_cl() = default;
    // One frame's physics step; this module has nothing to step.
    virtual void OnRunPhysics(float dt) { (void)dt; }
    virtual void SetPaused(bool paused) { m_bPaused = paused; }
    virtual bool IsPaused() const { return m_bPaused; }

private:
    bool m_bPaused = false;
};

class IVisApp_cl : public VRefCounter {
public:
    virtual bool InitEngine(VisAppConfig_cl* config) = 0;
    virtual void DeInitEngine() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool Run(bool render) = 0;
    virtual void Quit() = 0;
    virtual bool WantsToQuit() const = 0;

    // The physics module, when the application has one (not owned).
    IVisPhysicsModule_cl* GetPhysicsModule() const { return m_pPhysicsModule; }
    void SetPhysicsModule(IVisPhysicsModule_cl* module) { m_pPhysicsModule = module; }
    // An auxiliary flag of the application, set while the login scene is
    // active.
    void SetAuxiliaryFlag(bool on) { m_bAuxiliaryFlag = on; }
    bool GetAuxiliaryFlag() const { return m_bAuxiliaryFlag; }
    // The scene-update switch: raised while the game places objects as the
    // scene's own update would (a jump the engine does not follow through
    // the space between); kept as set.
    virtual void SetSceneUpdateSwitch(bool raised) { m_bSceneUpdateSwitch = raised; }
    bool IsSceneUpdateSwitchRaised() const { return m_bSceneUpdateSwitch; }

private:
    IVisPhysicsModule_cl* m_pPhysicsModule = nullptr;
    bool m_bAuxiliaryFlag = false;
    bool m_bSceneUpdateSwitch = false;
};

class VisionApp_cl : public IVisApp_cl {
public:
    explicit VisionApp_cl(const char* name = "");
    ~VisionApp_cl() override;

    bool InitEngine(VisAppConfig_cl* config) override;
    void DeInitEngine() override;
    bool IsInitialized() const override { return m_bEngineInitialized; }
    // One engine frame; false once the application has been asked to quit.
    bool Run(bool render) override;
    void Quit() override { m_bQuit = true; }
    bool WantsToQuit() const override { return m_bQuit; }

    const VisAppConfig_cl& GetAppConfig() const { return m_appConfig; }
    VisAppConfig_cl& GetAppConfig() { return m_appConfig; }
    long GetRunCount() const { return m_iRunCount; }
    // The number of run steps after which a headless run asks to quit (0: none).
    void SetHeadlessFrameLimit(long frames) { m_iHeadlessFrameLimit = frames; }

    // Installs SIGINT/SIGTERM handlers that ask the running application to quit.
    static void InstallQuitSignalHandlers();
    // The engine start of this platform does not fail; this makes the next
    // one fail as the engine's can (the device refused), with the input
    // manager left up or not.
    static void FailNextEngineStart(bool inputManagerUp);

protected:
    VisAppConfig_cl m_appConfig;

private:
    bool m_bEngineInitialized = false;
    bool m_bQuit = false;
    long m_iRunCount = 0;
    long m_iHeadlessFrameLimit = 0;
};
