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
    // Quest queries of NPC presence and marks. Quest progress is not kept
    // yet: no NPC has an episode status and no episode is complete.
    int GetEpisodeStatusByNPCID(unsigned npcId, unsigned& episode) const {
        (void)npcId;
        episode = 0;
        return 0;
    }
    bool IsCompleteEpisode(unsigned episode) const { return (void)episode, false; }
    bool FindCompleteEpisode(unsigned episode, int& state) const { return (void)episode, (void)state, false; }

private:
    int m_iPlayerClass = 0;
    int m_iPlayerLevel = 0;
};
