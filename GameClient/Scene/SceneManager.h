#pragma once
// Holds the scenes by name and switches between them. Exactly one scene is
// current from Init to DeInit: the null scene first, then the scene of each
// change carried out. ChangeScene only records a request; Update carries it
// out once its delay has run down (the delay is tested before it is
// decreased, so 0.5 s at 0.1 s per frame takes five frames). A later request
// replaces a pending one. Names are found case-insensitively; IsCurrentScene
// compares the current scene's own name exactly.
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VString.h"

class SceneInterface;

class SceneManager : public IVisCallbackHandler_cl {
public:
    static SceneManager& GetInstance() {
        static SceneManager instance;
        return instance;
    }
    // The default delay of ChangeScene, in seconds.
    static constexpr float kChangeDelay = 0.5f;

    // Registers the callbacks, makes the null scene current, creates the game
    // scenes and asks for the login scene.
    void Init();
    void Update(float dt);
    // Deactivates the current scene and deletes every scene.
    void DeInit();
    bool IsInitialized() const { return m_pCurrentScene != nullptr; }

    // Sets the scene's id to the hash of the name and stores it under the
    // name (replacing a scene stored under that name). The manager owns it.
    void AddScene(const char* name, SceneInterface* scene);
    void RegisterScene(SceneInterface* scene);
    // Creates the login, loading, play and test scenes and asks for the
    // login scene.
    bool RegisterGameScenes();

    // Requests a change with the default delay, keeping the pending
    // parameter; false (and nothing pending) for an unknown name.
    bool ChangeScene(const char* name);
    bool ChangeSceneEx(const char* name, int parameter, float delay);
    // Requests the reserved scene and empties the reservation; false when
    // nothing is reserved.
    bool ChangeToReservedScene();
    SceneInterface* GetScene(const char* name) const;
    bool IsCurrentScene(const char* name) const;
    SceneInterface* GetCurrentScene() const { return m_pCurrentScene; }
    // The current scene's name; empty when none.
    std::string GetCurrentSceneName() const;

    // The scene to change to when a character's data has arrived; empty when
    // nothing is reserved. Logged once per reservation.
    void ReserveScene(const char* name);
    const VString& GetReservedSceneName() const { return m_sReservedSceneName; }

    bool IsPending() const { return m_bPending != 0; }
    int GetPendingSceneID() const { return m_iPendingSceneID; }
    int GetPendingParameter() const { return m_iPendingParameter; }
    float GetChangeDelay() const { return m_fChangeDelay; }
    int GetDesktopWidth() const { return m_iDesktopWidth; }
    int GetDesktopHeight() const { return m_iDesktopHeight; }
    bool IsDesktopSizeChanged() const { return m_bDesktopSizeChanged != 0; }
    // The number of scene changes carried out so far.
    int GetSceneChangeCount() const { return m_iSceneChangeCount; }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    struct Entry {
        VString name;
        SceneInterface* scene;
    };
    void _Store(const char* name, SceneInterface* scene);
    void _CarryOutChange();
    int _TransitScene(SceneInterface* scene);
    // After `failed` refused its activation: the login scene, or the null
    // scene when the login scene failed (or its own activation fails).
    void _FallBackFrom(SceneInterface* failed, int result);
    void _MakeCurrent(SceneInterface* scene);
    void _RegisterCallbacks(bool on);

    std::vector<Entry> m_Scenes;
    SceneInterface* m_pCurrentScene = nullptr;
    unsigned char m_bPending = 0;
    int m_iPendingSceneID = 0;
    int m_iPendingParameter = 0;
    int m_iDesktopWidth = 0;
    int m_iDesktopHeight = 0;
    unsigned char m_bDesktopSizeChanged = 0;
    VString m_sReservedSceneName;
    float m_fChangeDelay = 0.0f;
    int m_iSceneChangeCount = 0;
};
