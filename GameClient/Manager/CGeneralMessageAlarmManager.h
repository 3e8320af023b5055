#pragma once
// General message alarms.
#include <cstdint>
#include <vector>

class CGeneralMessageAlarmManager {
public:
    static CGeneralMessageAlarmManager& GetInstance() {
        static CGeneralMessageAlarmManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}

    // ---- Skill alarms
    // The form 0 points the skill alarm counts with.
    void UpdateSkillAlarmPoints(int availablePoints) { m_iSkillAlarmPoints = availablePoints; }
    int GetSkillAlarmPoints() const { return m_iSkillAlarmPoints; }
    // A learned skill of type 5 is announced as an alarm of kind 4 with its
    // name; the announced skills are kept in order.
    static constexpr int kLearnedSkillAlarmKind = 4;
    void AnnounceLearnedSkill(std::uint32_t skillId);
    const std::vector<std::uint32_t>& GetAnnouncedSkills() const { return m_AnnouncedSkills; }
    void ClearAnnouncedSkills() { m_AnnouncedSkills.clear(); }

private:
    int m_iSkillAlarmPoints = 0;
    std::vector<std::uint32_t> m_AnnouncedSkills;
};
