// CMoverEx: continuous-melee registrations, the physics body and the rim
// light of a mover.
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePlugin.h"
#include "Physics/vHavokRigidBody.h"
#include "Table/Rows/TB_SKILL.h"

bool CMoverEx::GetContinuousMelee(const AttackJudgmentTrigger* trigger) const {
    if (!trigger) return false;
    for (const auto& [attackId, skillId] : m_ContinuousMelee)
        if (attackId == trigger->m_wID) return true;
    return false;
}

// A null skill is still registered, under skill key 0, and GetContinuousMelee then finds it,
// because that lookup compares the attack id and ignores the key.
void CMoverEx::AddContinuousMelee(const AttackJudgmentTrigger* trigger, const TB_SKILL* skill) {
    if (!trigger) return;
    m_ContinuousMelee.insert({trigger->m_wID, skill ? skill->key : 0u});
}

// Removal depends on the backup call returning true for this mover's id; the RimLight passed to it
// is not read afterwards.
void CMoverEx::RemoveRimLight() {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    VGamePlugInSceneManager::RimLight rim;
    if (scene.BackupPostProcessCustomRimLightingMover(GetID(), rim)) scene.RemoveCustomRimLightingMover(GetID());
}
