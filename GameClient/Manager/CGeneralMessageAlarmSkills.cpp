// The skill alarms of the general message alarms.
#include "Manager/CGeneralMessageAlarmManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

void CGeneralMessageAlarmManager::AnnounceLearnedSkill(std::uint32_t skillId) {
    constexpr std::uint8_t kAnnouncedSkillType = 5;
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (!row || row->f20 != kAnnouncedSkillType) return;
    m_AnnouncedSkills.push_back(skillId);
    CDebugLog::ShowLog(2, "CGeneralMessageAlarmManager::AnnounceLearnedSkill>> %u (kind %d)", skillId,
                       kLearnedSkillAlarmKind);
}
