#pragma once
// The battle arena.

class CBattleArenaManager {
public:
    static CBattleArenaManager& GetInstance() {
        static CBattleArenaManager instance;
        return instance;
    }
    void Release() {}
    void OnServerSecond() { ++m_iSecondSteps; }

    int m_iSecondSteps = 0;
};
