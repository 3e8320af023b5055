#pragma once
// Quests and quest navigation.

class CQuestMgr {
public:
    static CQuestMgr& GetInstance() {
        static CQuestMgr instance;
        return instance;
    }
    void Init() {}
    void Release() {}
    // The own character's class and level, which the quest lists are built
    // for; Reset drops what was built for an earlier character.
    void SetPlayerInfo(int playerClass, int level) {
        m_iPlayerClass = playerClass;
        m_iPlayerLevel = level;
    }
    int GetPlayerClass() const { return m_iPlayerClass; }
    int GetPlayerLevel() const { return m_iPlayerLevel; }
    void Reset() {}

private:
    int m_iPlayerClass = 0;
    int m_iPlayerLevel = 0;
};
