#pragma once
// Sound events, music and voices.

class GameSoundSystem {
public:
    static GameSoundSystem& GetInstance() {
        static GameSoundSystem instance;
        return instance;
    }
    void RegisterCallbacks() {}
    void Shutdown() {}
};
