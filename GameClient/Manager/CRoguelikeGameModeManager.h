#pragma once
// The roguelike mode.

class CRoguelikeGameModeManager {
public:
    static CRoguelikeGameModeManager& GetInstance() {
        static CRoguelikeGameModeManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
