#pragma once
// The base of every scene. A scene has the name it was built with and the id
// it was registered under (the engine hash of that name; 0 for the null
// scene). The scene manager makes exactly one scene current at a time and
// drives it through ActivateScene, DoUpdateScene per frame and
// DeactivateScene. The virtual operations keep this order: other scenes add
// theirs after them.
#include "Engine/VString.h"

class SceneInterface {
public:
    SceneInterface(const char* name, int id) : m_sName(name), m_iID(id) {}
    virtual ~SceneInterface() = default;
    SceneInterface(const SceneInterface&) = delete;
    SceneInterface& operator=(const SceneInterface&) = delete;

    // Negative results are failures.
    virtual int ActivateScene() = 0;
    virtual int DeactivateScene() = 0;
    // Kept for the operation order; nothing calls it.
    virtual int UnusedOperation(int value) {
        (void)value;
        return 2;
    }
    // After / before a video mode change; the results are not read.
    virtual int RestoreRenderTargets() { return 1; }
    virtual int ReleaseRenderTargets() { return 1; }
    virtual void DoUpdateScene(float dt) = 0;
    virtual int RenderFrame() { return 0; }

    const VString& GetName() const { return m_sName; }
    int GetID() const { return m_iID; }
    void SetID(int id) { m_iID = id; }
    // Set when a transition first makes the scene current; never cleared.
    bool IsActive() const { return m_bActive != 0; }
    // Set from ActivateScene to DeactivateScene.
    bool IsActivated() const { return m_bActivated != 0; }
    // The value handed over by the change that made the scene current.
    int GetParameter() const { return m_iParameter; }

protected:
    friend class SceneManager;
    VString m_sName;
    int m_iID;
    unsigned char m_bActive = 0;
    unsigned char m_bActivated = 0;
    int m_iParameter = 0;
};

// Current from the manager's start until the first change; does nothing.
class NullScene : public SceneInterface {
public:
    NullScene() : SceneInterface("NullScene", 0) {}
    int ActivateScene() override { return 0; }
    int DeactivateScene() override { return 0; }
    int RestoreRenderTargets() override { return 0; }
    int ReleaseRenderTargets() override { return 0; }
    void DoUpdateScene(float) override {}
    int RenderFrame() override { return 0; }
};
