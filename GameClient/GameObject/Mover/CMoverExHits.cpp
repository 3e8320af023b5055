// What a damage frame asks of the movers: the attacker's judgments, owner,
// weight rank, push bonus, test-client damage and guard roll, and the
// target's share of a hit record.
#include <algorithm>

#include "Combat/SkillDamage.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_SKILL.h"
#include "Win32/CrtRandom.h"

namespace {
// A stealthed mover with this option shows the hits it takes.
constexpr int kHitsStealthShowsHits = 2;
}  // namespace

AttackJudgmentTrigger* MoverExCombat::GetAttackEvent(int attackId) const {
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    return detector ? detector->GetAttackEvent(attackId) : nullptr;
}

CMoverEx* MoverExCombat::GetOwner() const {
    if (!g_pObjectMng) return nullptr;
    std::uint32_t ownerId = 0;
    if (const auto* monster = dynamic_cast<const CMonster*>(this))
        ownerId = monster->m_dwOwnerID;
    else if (GetType() == TYPE_AKASHIC)
        ownerId = m_uAkashicOwner;
    if (ownerId == 0 || ownerId == 0xFFFFFFFFu || ownerId == GetID()) return nullptr;
    return g_pObjectMng->GetMoverObject(ownerId);
}

int MoverExCombat::GetWeightRank() const {
    const auto* monster = dynamic_cast<const CMonster*>(this);
    const TB_MONSTER* row = monster ? monster->GetMonsterRow() : nullptr;
    return row ? static_cast<std::int8_t>(row->weightRank) : 0;
}

float MoverExCombat::ComputeSkillDamage(CMoverEx* target, float value, const TB_SKILL* row, float factor, float scale) {
    (void)row;  // the flat value already carries what the row gives
    if (!target) return 0.0f;
    return CalcDamageValue(target, value, SkillDamageData{}, factor, scale);
}

bool MoverExCombat::RollHitGuard(std::uint32_t attackerId) {
    (void)attackerId;
    if (!m_bHitGuard || m_iHitGuardChance <= 0) return false;
    return QmRand() % 10000 < m_iHitGuardChance;
}

void MoverExCombat::ShowDealtDamage(CMoverEx* target, int index, const TB_SKILL* row, float factor, float scale) {
    (void)row;
    CalcAttackDamage(target, index, SkillDamageData{}, factor, scale);
}

void MoverExCombat::ApplySkillDamageFrame(std::uint32_t skillId, int attackId, int count, const hkvVec3& origin, float yaw,
                                     int comboCount, int comboValue) {
    if (!g_pObjectMng) return;
    const AttackJudgmentTrigger* trigger = GetAttackEvent(attackId);
    // The blackboard holds at most kAttackTargetSlots entries whatever the
    // count says.
    const int n = std::clamp(count, 0, kAttackTargetSlots);
    for (int i = 0; i < n; ++i) {
        CMoverEx* target = g_pObjectMng->GetMoverObject(g_dwAttackTarget[i]);
        if (!target) continue;
        ShowSkillDamage(&Self(), target, trigger, origin, yaw, 0.0f, i, static_cast<std::uint32_t>(comboCount), skillId,
                        static_cast<std::uint8_t>(comboValue), false);
    }
}

void MoverExCombat::StartHitReaction(const SkillHitInfo& hit, bool forced) {
    m_LastSkillHit = hit;
    ++m_iHitReactionCount;
    m_bLastReactionForced = forced;
}

void MoverExCombat::ProcessDamageInfo(const SkillHitInfo& hit) {
    m_LastSkillHit = hit;
    ++m_iSkillHitCount;
    if (hit.defenceType != DEF_RESTORE) SetCurSuperArmorGage(static_cast<float>(hit.superArmourGauge));
    const bool alive = GetHp() > 0;
    (void)DamageProcessHP(hit.attackerId, hit.damage, hit.damageFlags, hit.reactionKind);
    // What the hit shows: its number (and text) as a hit result shows it,
    // and the hit effect of its battle material at the hit's height.
    HitResultEntry shown;
    shown.attackerId = hit.attackerId;
    shown.reactionKind = hit.reactionKind;
    shown.resultFlags = hit.damageFlags;
    shown.damage = hit.damage;
    shown.superArmourGauge = hit.superArmourGauge;
    OnHitResult(shown, false);
    if (!IsStatus(ST_STEALTH) || (GetStealthOptions() & kHitsStealthShowsHits) != 0)
        PlayHitEffect(hit.hitEffectId, hit.yaw, hit.hitHeight, false, 0.0f, 0.0f, false);
    // A hit that took the last HP (the test client keeps the HP itself) is
    // the death hit: the damage result's death runs, with nothing more taken.
    if (alive && GetHp() <= 0 && GetType() != TYPE_PLAYER && !IsStatus(ST_DEAD)) {
        HitResult death;
        death.attackerId = hit.attackerId;
        death.reactionKind = hit.reactionKind;
        death.yaw = hit.yaw;
        death.flySpeed = hit.flySpeed;
        ApplyDamageResult(death);
    }
}
