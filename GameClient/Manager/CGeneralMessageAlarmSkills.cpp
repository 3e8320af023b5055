// The skill alarms of the general message alarms.
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Combat/SkillLookups.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

void CGeneralMessageAlarmManager::OnSkillLearned(std::uint32_t skillId) {
    constexpr std::uint8_t kAnnouncedSkillType = 5;
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (!row || row->f20 != kAnnouncedSkillType) return;
    m_AnnouncedSkills.push_back(skillId);
    const std::wstring name = GetSkillNameText(skillId);
    AddTextNumberAlarm(kLearnedSkillAlarmKind, name.c_str(), 0, false);
}
