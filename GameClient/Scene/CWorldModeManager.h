#pragma once
// Keeps the prefab instances of the world modes.

class CWorldModeManager {
public:
    static CWorldModeManager& GetInstance() {
        static CWorldModeManager instance;
        return instance;
    }
    void Initialize() {}
    void Release() {}
};
