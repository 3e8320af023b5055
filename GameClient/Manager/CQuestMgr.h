#pragma once
// Quests and quest navigation. The program's one manager is a static
// object; scripts can make more (empty ones), which take part in the
// engine's per-frame step from their construction to their destruction.
#include <cstdint>

#include "Engine/VCallback.h"

class CQuestMgr : public IVisCallbackHandler_cl {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    static CQuestMgr& GetInstance() {
        static CQuestMgr instance{ProgramOwned{}};
        return instance;
    }
    // A further manager (made by a script): on the per-frame callback until
    // it is destroyed.
    CQuestMgr();
    ~CQuestMgr() override;
    CQuestMgr(const CQuestMgr&) = delete;
    CQuestMgr& operator=(const CQuestMgr&) = delete;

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
    // Everything of the played character goes (before another one enters).
    void ClearAll() {
        m_iPlayerClass = 0;
        m_iPlayerLevel = 0;
        Reset();
    }
    // Whether a completed episode is known and its state. Quest progress is
    // not kept yet: none is.
    bool FindCompleteEpisode(unsigned episode, int& state) const { return (void)episode, (void)state, false; }

    // The per-frame step (nothing to do until the quest lists are built).
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {}

    // The questions about episodes, conditions and NPCs. The quest lists
    // are not built yet: each records its call in the script hook journal
    // and answers the empty value (0, false, kNone; out value 0) unless a
    // test set an answer (Manager/CQuestMgrHooks.cpp).
    int IsRegisterEpisodeAlarm(std::uint32_t episodeId) const;
    int HasEpisode(std::uint32_t episodeId) const;
    int GetEpisodeStatus(std::uint32_t episodeId) const;
    bool GetIssueEpisodeFromNPC(std::uint32_t npcId) const;
    int GetEpisodeStatusByNPCID(std::uint32_t npcId, std::uint32_t& episodeId) const;
    std::uint32_t GetEpisodeTalkFromNPC(std::uint32_t npcId) const;
    int IsCompleteEpisode(std::uint32_t episodeId) const;
    int IsProgressCondition(std::uint32_t conditionId) const;
    int IsCompleteCondition(std::uint32_t conditionId) const;

private:
    struct ProgramOwned {};
    explicit CQuestMgr(ProgramOwned) {}

    int m_iPlayerClass = 0;
    int m_iPlayerLevel = 0;
};
