#pragma once
// Booster effects.

class CBoosterEffectManager {
public:
    static CBoosterEffectManager& GetInstance() {
        static CBoosterEffectManager instance;
        return instance;
    }
    void ClearManagerMap() {}
    void ClearManagerMaps() {}
    void Update() {}
};
