#pragma once
// Hooks the script manager into the engine.

class GameScriptManager {
public:
    static GameScriptManager& GetInstance() {
        static GameScriptManager instance;
        return instance;
    }
    void RegisterCallbacks() {}
    void Release() {}
};
