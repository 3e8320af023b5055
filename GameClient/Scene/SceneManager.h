#pragma once
// Holds the scenes by name and switches between them.

class SceneManager {
public:
    static SceneManager& GetInstance() {
        static SceneManager instance;
        return instance;
    }
    void Init() { m_bInitialized = true; }
    void Update(float timeStep) { (void)timeStep; }
    void DeInit() { m_bInitialized = false; }
    bool IsCurrentScene(const char* name) const { (void)name; return false; }
    bool IsInitialized() const { return m_bInitialized; }

    bool m_bInitialized = false;
};
