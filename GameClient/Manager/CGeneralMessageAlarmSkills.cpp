// The skill alarms of the general message alarms.
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {
constexpr int kSkillMenuContent = 3;

// The name of an upgrade row (its skill script's name).
std::wstring UpgradeName(const TB_DIVERGENCE& row) {
    const TB_SKILL_SCRIPT* script = CTableManager::FindSkillScript(row.scriptId);
    // An upgrade without a script row gives an empty name; its notice is still queued, with no
    // name in the text.
    return script ? script->markedText : std::wstring();
}
}  // namespace

// The locks go into two flat arrays. The upgrades of a slot lie side by side, so slot 3 with
// upgrade 1 is entry 3 * 2 + 1 = 7.
void CGeneralMessageAlarmManager::BuildSkillSnapshot() {
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        m_SkillLocked[slot] = SkillDialog_cl::IsSkillLocked(slot);
        for (int b = 0; b < kUpgradesPerSkill; ++b)
            m_UpgradeLocked[slot * kUpgradesPerSkill + b] = SkillDialog_cl::IsUpgradeLocked(slot, b);
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* menu = panel ? dynamic_cast<QuickMenuDialog_cl*>(panel->GetDialog(QuickMenuDialog_cl::kWindowIndex)) : nullptr)
        menu->SetAlarmCount(kSkillMenuContent, SkillDialog_cl::CountLearnableSlots());
    // Set even when the panel or the quick menu is not there: the locks are complete by then, and
    // only the menu's count was left out.
    m_bSkillSnapshotValid = true;
}

void CGeneralMessageAlarmManager::OnSkillPointsChanged(int availablePoints0, int availablePoints1) {
    // Has to come before the new points are written below. A snapshot built with the new points
    // would already hold the open locks, and no skill would count as newly unlocked.
    if (!m_bSkillSnapshotValid) BuildSkillSnapshot();
    CMySkillList& skills = CMySkillList::GetInstance();
    // The skill window's locks judge the current set: that set takes its new
    // points for the test; the skill list keeps its own until the handler
    // stores them.
    const int currentSet = skills.GetCurrentSkillSet();
    ClassFormSkillSet* set = skills.GetSkillSet(currentSet);
    if (!set) return;
    const std::uint16_t kept = set->availablePoints;
    // The lock tests take no points as an argument, so the new ones are lent to the set itself.
    // Nothing may leave the function between here and the restoring line at the end, or the set
    // would keep them.
    set->availablePoints = static_cast<std::uint16_t>(currentSet == 1 ? availablePoints1 : availablePoints0);
    const ClassFormSkillSet* current = set;
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        const bool locked = SkillDialog_cl::IsSkillLocked(slot);
        // Only the step from locked to open queues a notice. If points go 0, 1, 0, 1 and a skill
        // needs one, it is announced twice, because the relock in between is recorded too.
        if (m_SkillLocked[slot] && !locked && current) {
            const std::uint32_t skillId = current->divide[slot].skillId;
            const TB_SKILL* row = CTableManager::FindSkill(skillId);
            const std::wstring name = GetSkillNameText(skillId);
            AddTextNumberAlarm(kSkillLearnableAlarm, name.c_str(), row ? row->level : 0, false);
        }
        m_SkillLocked[slot] = locked;
        for (int b = 0; b < kUpgradesPerSkill; ++b) {
            // A reference into the snapshot, so the assignment at the end of the loop body stores
            // the new lock, also when no upgrade row was found and no notice was queued.
            bool& was = m_UpgradeLocked[slot * kUpgradesPerSkill + b];
            const bool upgradeLocked = SkillDialog_cl::IsUpgradeLocked(slot, b);
            if (was && !upgradeLocked)
                if (const TB_DIVERGENCE* row = SkillDialog_cl::FindUpgradeRow(slot, b)) {
                    const std::wstring name = UpgradeName(*row);
                    AddTextNumberAlarm(kUpgradeLearnableAlarm, name.c_str(), row->level, false);
                }
            was = upgradeLocked;
        }
    }
    set->availablePoints = kept;
}

void CGeneralMessageAlarmManager::OnSkillLearned(std::uint32_t skillId) {
    constexpr std::uint8_t kAnnouncedSkillType = 5;
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    // Skills without a row or of another type leave the announced list as it is. For the others
    // the id is appended without a search, so learning the same id again lists it again.
    if (!row || row->type != kAnnouncedSkillType) return;
    m_AnnouncedSkills.push_back(skillId);
    const std::wstring name = GetSkillNameText(skillId);
    AddTextNumberAlarm(kLearnedSkillAlarmKind, name.c_str(), row->level, false);
}
