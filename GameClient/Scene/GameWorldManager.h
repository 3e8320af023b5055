#pragma once
// Owns the current world and its data.

class GameWorldManager {
public:
    static GameWorldManager& GetInstance() {
        static GameWorldManager instance;
        return instance;
    }
    void ResetWorldData() {}
    void Init(void* sceneManager) { (void)sceneManager; }
    void Shutdown() {}
};
