#pragma once
// The battle arena.

class CBattleArenaManager {
public:
    static CBattleArenaManager& GetInstance() {
        static CBattleArenaManager instance;
        return instance;
    }
    void Release() { m_iMatchingState = 0; }
    void OnServerSecond() { ++m_iSecondSteps; }

    // The arena matching: 0 none, 1 and 2 while matching, 3 matched.
    int GetMatchingState() const { return m_iMatchingState; }
    void SetMatchingState(int state) { m_iMatchingState = state; }

    int m_iSecondSteps = 0;

private:
    int m_iMatchingState = 0;
};
