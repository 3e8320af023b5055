#pragma once
// Holds the scenes by name and switches between them. A switch requested
// with RequestScene happens on the next Update: the render loops that draw
// into the UI are locked, the scene's panel becomes the current panel and the
// lock is released. Update then runs the current panel's frame and the
// message box's (its reserved box and timers).
#include <string>

class SceneManager {
public:
    static SceneManager& GetInstance() {
        static SceneManager instance;
        return instance;
    }
    // Creates the scenes and asks for the login scene.
    void Init();
    void Update(float timeStep);
    void DeInit();
    bool IsCurrentScene(const char* name) const { return name && m_sCurrentScene == name; }
    bool IsInitialized() const { return m_bInitialized; }

    // Asks for a switch to a known scene ("LoginScene", "LoadingScene",
    // "PlayScene", "TestScene"); false for another name.
    bool RequestScene(const char* name);
    const std::string& GetCurrentSceneName() const { return m_sCurrentScene; }
    // The number of scene switches so far.
    int GetSceneChangeCount() const { return m_iSceneChangeCount; }

    bool m_bInitialized = false;

private:
    void _SwitchScene(const std::string& name);

    std::string m_sCurrentScene;
    std::string m_sRequestedScene;
    int m_iSceneChangeCount = 0;
};
