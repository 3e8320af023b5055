// CMoverEx: what attack judgments ask of a mover.
#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/ActionTrigger.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

// Answers what combat code asks about a mover, without changing it: whether a judgment counts,
// whether a target is in range, the skill's type, hostility and facing. The answers come from the
// mover's state and the skill rows.
bool MoverExCombat::IsAttackJudgmentValid(const AttackJudgmentTrigger* trigger) const {
    if (!trigger) return false;
    if (GetType() != 1) return trigger->value100 != 0;
    // A player reports no judgment of a skill whose target flag is 2.
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillTableIdx()));
    return !row || row->targetFlag != 2;
}

int MoverExCombat::IsInSkillRange(const VisObject3D_cl* other) const {
    if (!other || !IsStatus(1) || GetCurSkillRow() <= 0) return 0;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    if (!row) return 0;
    if (row->rangeMax == 0) return 1;  // a skill without range reaches everywhere
    const float d = GetPosition().getDistanceTo(other->GetPosition());
    // Both ends count: with a range of 2 to 5, a distance of 5 is inside and 5.1 is not.
    return d >= row->rangeMin && d <= row->rangeMax ? 1 : 0;
}

int MoverExCombat::GetSkillType(const TB_SKILL* row) const {
    if (!row) return 0;
    // A transform with override kind 2 wins over the row.
    if (m_bTransform && m_Transform.overrideKind == 2) return m_Transform.overrideValue;
    return row->executionType;
}

bool MoverExCombat::IsEnemyOf(const CMoverEx* other) const {
    if (!other || other == this) return false;
    const bool monster = GetType() == 2, otherMonster = other->GetType() == 2;
    if (monster != otherMonster) return true;
    // Nation 0 is no enemy within its own kind.
    return GetNation() != 0 && other->GetNation() != 0 && GetNation() != other->GetNation();
}

hkvVec3 MoverExCombat::GetFacingVector() const {
    const float yaw = GetYaw() * 0.017453292f;
    // Yaw 0 faces (0, -1, 0) and yaw 90 faces (1, 0, 0).
    return hkvVec3(std::sin(yaw), -std::cos(yaw), 0.0f);
}
