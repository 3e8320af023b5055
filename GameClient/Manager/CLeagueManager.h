#pragma once
// Guild (league) state.

class CLeagueManager {
public:
    static CLeagueManager& GetInstance() {
        static CLeagueManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
