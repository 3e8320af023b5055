#pragma once
// The roguelike mode: what it keeps per skill (by skill-divide id).
#include <cstdint>
#include <map>

class CRoguelikeGameModeManager {
public:
    static CRoguelikeGameModeManager& GetInstance() {
        static CRoguelikeGameModeManager instance;
        return instance;
    }
    void Init() {}
    void Release() { m_SkillEntries.clear(); }
    // The value kept for a skill, -1 when the skill is not listed; 0 blocks
    // the skill in the roguelike maze.
    int GetSkillEntry(std::uint32_t divideId) const {
        const auto it = m_SkillEntries.find(divideId);
        return it == m_SkillEntries.end() ? -1 : it->second;
    }
    void SetSkillEntry(std::uint32_t divideId, int value) { m_SkillEntries[divideId] = value; }
    void ClearSkillEntries() { m_SkillEntries.clear(); }

    // The run's two progress numbers, as the server's progress message
    // sets them.
    std::int32_t GetProgressFirst() const { return m_nProgressFirst; }
    std::int32_t GetProgressSecond() const { return m_nProgressSecond; }
    void SetProgress(std::int32_t first, std::int32_t second) {
        m_nProgressFirst = first;
        m_nProgressSecond = second;
    }

private:
    std::map<std::uint32_t, int> m_SkillEntries;
    std::int32_t m_nProgressFirst = 0;
    std::int32_t m_nProgressSecond = 0;
};
