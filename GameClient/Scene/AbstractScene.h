#pragma once
// The base of the game scenes and a receiver of the message fan-out. A scene
// registers itself with the packet notifier when it is built (so observers
// are called in the order the scenes were built) and leaves when it is
// destroyed. For every message the base part ends the request cool-down the
// message answers; error replies are taken, logged and shown here. While
// activated the scene owns an input map.
#include <cstdint>

#include "Network/RemoteSnapshot.h"
#include "Scene/SceneInterface.h"

class VInputMap;

// Set while the engine console is shown: the local player's action input is
// blocked, and the world change blocks it the same way.
extern bool g_bChangingWorld;

class AbstractScene : public SceneInterface, public RemoteSnapshotObserver {
public:
    // The flags word's bits.
    static constexpr unsigned kFlagWorldLoaded = 4;
    static constexpr unsigned kFlagConsoleShown = 8;
    // The input map's size.
    static constexpr int kInputTriggers = 100;
    static constexpr int kInputAlternatives = 2;

    AbstractScene(const char* name, int id = 0);
    ~AbstractScene() override;

    // Marks the scene activated and creates its input map; returns 0.
    int ActivateScene() override;
    // Clears and deletes the input map, calls OnSceneDeactivated, clears the
    // activated mark; returns 0. The flags keep their bits.
    int DeactivateScene() override;
    // The console check: suspends input once when the console opens and
    // resumes it once when it closes.
    void DoUpdateScene(float dt) override;

    virtual int OnSceneDeactivated() { return 0; }
    virtual void GamePadSetup() {}
    virtual void ProcessPadInput() {}
    virtual void OnPadAxis(float x, float y, int flag) {}
    virtual void OnKeyInput(int keyState, int key) {}
    // Turns pad input into cursor moves, clicks and wheel steps while the
    // scene's windows take the pad as a cursor.
    virtual void ProcessPadCursorInput() {}
    virtual void EmptyOperation() {}
    virtual void ReservedOperation() {}

    // Takes the error reply, reads its code, ends the cool-down of the request
    // it answers, logs it and shows it.
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) override;
    // The base part: ends the cool-down of (main, sub); true when a current
    // message is there to take.
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;

    VInputMap* GetInputMap() const { return m_pInputMap; }
    unsigned GetFlags() const { return m_uiFlags; }
    void SetFlags(unsigned bits) { m_uiFlags |= bits; }
    void ClearFlags(unsigned bits) { m_uiFlags &= ~bits; }

protected:
    // Makes the UI panel of the class name current, with the render loops
    // that draw into the UI locked while the panels change.
    static void ShowScenePanel(const char* panelClass);

    VInputMap* m_pInputMap = nullptr;
    unsigned m_uiFlags = 0;
};
