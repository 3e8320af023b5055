#pragma once
// Guild (league) state.

class CLeagueManager {
public:
    static CLeagueManager& GetInstance() {
        static CLeagueManager instance;
        return instance;
    }
    void Init() {}
    void Release() { m_bMember = false; }

    // The own character belongs to a league.
    bool IsLeagueMember() const { return m_bMember; }
    void SetLeagueMember(bool member) { m_bMember = member; }

private:
    bool m_bMember = false;
};
