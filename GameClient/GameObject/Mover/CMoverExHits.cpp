// What a damage frame asks of the movers: the attacker's judgments, owner,
// weight rank, push bonus, test-client damage and guard roll, and the
// target's share of a hit record: the hit reaction (the one reaction path of
// a skill hit record and a damage result) and the damage.
#include <algorithm>
#include <cmath>

#include "Combat/SkillDamage.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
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

namespace {

// The reaction values of a skill hit record: its damage class is the attack
// type, its value 97 the attacker flag, its push height the knock height; a
// record whose damage factor is not above 0 allows no reaction.
MoverExCombat::HitResult ReactionOfSkillHit(const SkillHitInfo& skillHit) {
    MoverExCombat::HitResult hit;
    hit.attackerId = skillHit.attackerId;
    hit.reactionKind = skillHit.reactionKind;
    hit.attackType = skillHit.damageClass;
    hit.attackerFlag = skillHit.value97;
    hit.resultFlags = skillHit.damageFlags;
    hit.damage = skillHit.damage;
    hit.yaw = skillHit.yaw;
    hit.pushX = skillHit.push[0];
    hit.pushY = skillHit.push[1];
    hit.knockHeight = skillHit.push[2];
    hit.flySpeed = skillHit.flySpeed;
    hit.defenseType = skillHit.defenceType;
    hit.superArmourGauge = skillHit.superArmourGauge;
    hit.gateA = 1;
    hit.gateB = skillHit.damageFactor > 0.0f ? 1 : 0;
    hit.hpKind = skillHit.hitPart;
    return hit;
}

bool IsKnockDownMotion(int motion) {
    return motion >= CMoverEx::MOTION_KNOCK_DOWN && motion <= CMoverEx::MOTION_KNOCK_DOWN_HAM_B;
}

}  // namespace

void MoverExCombat::StartHitReaction(const SkillHitInfo& hit, bool forced) {
    m_LastSkillHit = hit;
    ++m_iHitReactionCount;
    m_bLastReactionForced = forced;
    // A mover with no HP left reacts no more: its death is the damage's (the
    // server's death message, or the test client's death hit).
    const bool noHpLeft = IsPlayerClass() ? IsStatus(ST_DEAD) != 0 : GetHp() <= 0;
    if (noHpLeft || IsStatus(ST_DEAD | ST_NO_HP)) return;
    (void)_ReactToHit(ReactionOfSkillHit(hit), false, false);
}

bool MoverExCombat::_ReactToHit(const HitResult& hit, bool dead, bool broke) {
    const float yaw = WrapAngle(hit.yaw);
    if (m_Skill.actionKind == 8) return false;

    int kind = hit.reactionKind;
    int attackType = hit.attackType;
    int reaction = -1;
    if (dead) {
        ResetDefenseType(DEF_NONE);
        if (GetType() == TYPE_PLAYER) return false;
        if (IsFlying()) {
            OnDeathReset(MOTION_DEATH_STAND);
            reaction = ChooseHitReaction(kind, yaw, attackType, hit.attackerFlag);
        } else {
            if (GetCurMotion() == MOTION_DEATH_DOWN && IsStatus(ST_DEAD)) return false;
            const int state = m_byHitReactionState;
            if (state == 0 || state == 1) {
                if (OnDeathHook(hit) && m_byHitReactionState != state) ClearStatus(ST_DEAD | ST_NO_HP);
            }
            if (state != 1 && state != 2) OnDeathHook2();
            OnDeathReset(MOTION_DEATH_STAND);
            AllBuffClear(1);
            if (state == 1) {
                reaction = ChooseHitReaction(kind, yaw, attackType, hit.attackerFlag);
            } else if (state == 2) {
                reaction = MOTION_KNOCK_DOWN;
                SetKnockStep(0);
                ClearStatus(ST_DEAD);
                SetStatus(ST_NO_HP);
            } else {
                if (state != 4 && state != 5 && GetDieDelay() <= 0.0f) {
                    if (IsPlayerClass()) SetDieDelay(1.5f);
                    else SetDieFade(1.5f, 0.0f);
                }
                return false;
            }
        }
    } else {
        if (hit.resultFlags & 8) {
            PlayFollowUpAction();
            return false;
        }
        const int def = GetDefenseType();
        if (def == DEF_INVINCIBLE) return false;
        if (def == DEF_PUSH_ONLY && !broke) {
            if (!IsMyPlayer() && IsOnGround()) SetBaseBoneMove(0.082f, 500, 5.5f, yaw, 1);
            return false;
        }
        reaction = ChooseHitReaction(kind, yaw, attackType, hit.attackerFlag);
        const int cur = GetCurMotion();
        if (IsPlayerClass() && attackType == 1 && (reaction == 15 || reaction == 16) &&
            (cur == MOTION_WALK || cur == MOTION_GAZE || cur == MOTION_RUN))
            attackType = 0;
        if (IsStatus(0x10000000u | 0x20000000u)) attackType = 0;
    }

    // The knock values: how the mover is thrown up, smashed or knocked down.
    const int def = GetDefenseType();
    const bool display = (def == 2 || def == 3 || def == 5) ? IsDamageMotionDisplay(static_cast<std::uint8_t>(attackType)) != 0
                                                             : true;
    const bool allowed = !(hit.gateA && !hit.gateB) || dead;
    const float pushLength = std::sqrt(hit.pushX * hit.pushX + hit.pushY * hit.pushY);
    bool vertical = false, knocked = false;
    // A knock's push is a displacement from the mover; every other
    // reaction's push is the point the mover is carried to.
    bool pushIsOffset = false;
    float hang = 0.0f, preDelay = 0.0f;
    if (display && allowed) {
        if (kind >= 2 && kind <= 4 && hit.knockHeight <= 0.0f) {
            kind = 1;
            pushIsOffset = true;
            if (reaction >= 17 && reaction <= 21) reaction = ChooseHitReaction(1, yaw, attackType, hit.attackerFlag);
        }
        if (kind >= 2 && kind <= 4) {
            vertical = knocked = true;
            if (kind == 3) {
                // A smash drops a flying (or hammer-hit) mover to the ground
                // under it first.
                preDelay = 0.2f;
                if (IsFlying() || m_bHammer) {
                    (void)PlaceOnGround();
                    preDelay = 0.05f;
                }
            }
            // The height it is already up counts; a landing's last step
            // below the ground it stopped on does not.
            float height = kind == 3 ? hit.knockHeight : hit.knockHeight - std::max(GetAirHeight(), 0.0f);
            if (height < 50.0f) height = 50.0f;
            SetJumpVelocity(height);
            // Moving in flight: the push carries the mover along the hit
            // (the fly direction).
            StartPushMotion(yaw, hit.flySpeed, 1.0f, pushLength);
            hang = 0.3f;
            SetDownTimer(3.0f);
        } else if (IsFlying() && IsKnockDownMotion(reaction)) {
            knocked = true;
            StartPushMotion(yaw, 0.0f, 1.0f, pushLength);
            SetJumpSpeed(0.0f);
            SetJumpVelocity(hit.knockHeight);
            const bool rising = GetJumpSpeed() != 0.0f;
            preDelay = rising ? 0.0f : 0.3f;
            hang = rising ? 0.3f : 0.0f;
            SetDownTimer(3.0f);
        }
    }
    if (m_byHitReactionState == 2 && GetHp() <= 0) hang = 0.0f;
    if (knocked) SetHangTime(hang), m_fPreDelay = preDelay;

    // The motion, the turn to face the hit, and the flight of a vertical
    // reaction.
    const bool valid = reaction >= 0;
    if ((broke || allowed) && valid && (attackType != 0 || dead) && display) {
        SetHangTime(hang);
        m_fPreDelay = preDelay;
        m_Skill.nextStepTime = 0.0f;
        SetSkillPhase(0);
        BlendOutUpperBodyAnimation();
        MoveingValueClear();
        if (IsStatus(ST_ACTION)) BeginDamageMotion();
        SetMotion(reaction, true, 1);
        FadeOutSummons(true);
        if (m_iPoseKind != 2 && m_iPoseKind != 3 && !broke && !IsHitDown()) ApplyYaw(WrapAngle(yaw + 180.0f), 2);
        if (vertical) {
            SetOnGround(false);
            SendMoverMsg(1, 0.0f);
        }
        CDebugLog::ShowLog(1, "HitReaction>> ID : %u / Motion : %d / Step : %d", GetID(), GetCurMotion(),
                           GetKnockStep());
    } else if (valid && attackType == 0 && def == DEF_NONE && m_iUpperActionCtrl < 0 &&
               GetCurMotion() >= MOTION_STAND && GetCurMotion() <= MOTION_RUN) {
        // A flinch of the upper body over a mover that keeps moving.
        const bool player = IsPlayerClass();
        const char* name = QmRand() % 2 ? (player ? "B_DMG_W_R" : "B_DMG_R") : (player ? "B_DMG_W_L" : "B_DMG_L");
        const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
        const int key = set ? set->GetAnimIndex(name) : -1;
        if (key >= 0) BlendInUpperBodyAnimation(0.3f, key, 0, 1.0f);
    }
    // The push: extra moving on an undefended mover, a jiggle on a defended one.
    if (def == DEF_NONE && !vertical && (hit.pushX != 0.0f || hit.pushY != 0.0f) && allowed &&
        m_iPoseKind != 2 && m_iPoseKind != 3 && m_fBreakTime <= 0.0f) {
        ReleaseExtraMoving();
        const hkvVec3 from = pushIsOffset ? GetPosition() : hkvVec3();
        SetExtraMoving(from.x + hit.pushX, from.y + hit.pushY, 0.1f, 0);
    } else if (((def == 1 || def == 2 || def == 5) && !IsMyPlayer() && IsOnGround()) || m_fBreakTime > 0.0f) {
        SetBaseBoneMove(0.082f, 500, 5.5f, yaw, 1);
    }
    return true;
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
    if (!IsStatus(ST_STEALTH) || (GetStealthOptions() & kHitsStealthShowsHits) != 0) {
        const CMoverEx* attacker = g_pObjectMng ? g_pObjectMng->GetMoverObject(hit.attackerId) : nullptr;
        PlayHitPresentation(hit.damageFlags, hit.damageClass, hit.superArmourGauge, attacker == this ? nullptr : attacker,
                            hit.hitEffectId, hit.yaw, hit.hitHeight);
    }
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
