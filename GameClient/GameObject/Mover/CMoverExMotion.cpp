// The mover's motions: starting one by id, name or key, exchanging the
// playing sequence, choosing the variant, the machine that picks the motion
// that follows, the per-frame animation and landing update and the idle.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "GameObject/Mover/MoverMotionEnd.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Win32/CrtRandom.h"

namespace {

// Motion groups as bit masks over the motion ids (all below 64).
enum MotionGroup { G_KIND_3_TO_5, G_MOVE, G_SA_BREAK, G_DIR_REFRESH, G_JUMP, G_DASH_JUMP, G_AIRBORNE, G_LANDING,
                   G_STANCE_VARIANT, G_MOVE_VARIANT, G_GROUP_COUNT };

// Sets one bit per id, so Mask({3, 4, 5}) is 8 + 16 + 32 = 56. Ids must stay within 0 to 63, since
// a shift of a 64-bit value by 64 or more is undefined.
constexpr std::uint64_t Mask(std::initializer_list<int> motions) {
    std::uint64_t mask = 0;
    for (int m : motions) mask |= std::uint64_t{1} << m;
    return mask;
}

// InGroup indexes this table with the enum value, so the rows must keep the order of MotionGroup.
// A new group needs its enumerator before G_GROUP_COUNT and its row at the same position.
constexpr std::uint64_t kMotionGroups[G_GROUP_COUNT] = {
    Mask({3, 4, 5}),
    Mask({1, 2, 3, 4, 5, 6}),
    Mask({24, 25, 26}),
    Mask({3, 4, 5, 6, 9, 30, 38, 46, 47}),
    Mask({9, 10, 11, 35, 36, 37}),
    Mask({35, 36, 37}),
    Mask({9, 10, 35, 36}),
    Mask({11, 37}),
    Mask({1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 24, 25, 26}),
    // Motions whose variant follows the move direction.
    Mask({3, 4, 5, 6, 30, 31, 38, 46, 47}),
};

// The range test comes before the shift, so -1 (no motion) and ids from 64 up belong to no group.
bool InGroup(MotionGroup group, int motion) {
    return motion >= 0 && motion < 64 && (kMotionGroups[group] >> motion) & 1u;
}

// How a skill phase advances when its motion ends, first match wins.
// phase/phaseKind -1: any; type -1: any; charging -1: any.
struct SkillPhaseRule {
    int phase;
    int phaseKind;
    int type;
    int actionKind;
    int charging;
    int newPhase;  // -1: result stand, phase kept
    // Takes the hold time from the skill's holdMs, converted to seconds.
    bool holdFromRow;
    // A fixed hold in seconds; 0 means none. It is applied after holdFromRow and would replace
    // that value.
    float holdTime;
};

// Rows with a concrete type must stand before the -1 row of the same phaseKind, or the wildcard
// would take their skills. Uncharged with phaseKind 4, type 2 goes to phase 3, while type 7 falls
// through to phase 2 with a hold of 3 seconds.
constexpr SkillPhaseRule kSkillPhaseRules[] = {
    {0, 3, 2, -1, 0, 3, false, 0.0f},
    {0, 3, 5, -1, 0, 3, false, 0.0f},
    {0, 3, 10, -1, 0, -1, false, 0.0f},
    {0, 3, -1, -1, -1, 1, true, 0.0f},
    {0, 4, 2, -1, 1, 1, false, 0.0f},
    {0, 4, 2, -1, 0, 3, false, 0.0f},
    {0, 4, 5, -1, 1, 1, false, 0.0f},
    {0, 4, 5, -1, 0, 3, false, 0.0f},
    {0, 4, -1, -1, 1, 1, true, 0.0f},
    {0, 4, -1, -1, 0, 2, false, 3.0f},
    {0, -1, -1, -1, -1, 3, false, 0.0f},
    {2, -1, -1, -1, 1, 1, true, 0.0f},
};

}  // namespace

bool MoverExBase::IsActionKind3To5(int motion) { return InGroup(G_KIND_3_TO_5, motion); }
bool MoverExBase::IsMoveMotion(int motion) { return InGroup(G_MOVE, motion); }
bool MoverExBase::IsSuperArmourBreakMotion(int motion) { return InGroup(G_SA_BREAK, motion); }
bool MoverExBase::IsDirectionRefreshMotion(int motion) { return InGroup(G_DIR_REFRESH, motion); }
bool MoverExBase::IsJumpMotion(int motion) { return InGroup(G_JUMP, motion); }
bool MoverExBase::IsDashJumpMotion(int motion) { return InGroup(G_DASH_JUMP, motion); }
bool MoverExBase::IsAirborneMotion(int motion) { return InGroup(G_AIRBORNE, motion); }
bool MoverExBase::IsLandingMotion(int motion) { return InGroup(G_LANDING, motion); }
bool MoverExBase::IsStanceVariantMotion(int motion) { return InGroup(G_STANCE_VARIANT, motion); }

bool MoverExBase::IsMyPlayer() const { return g_pObjectMng && g_pObjectMng->GetMyPlayer() == this; }

// The message argument is cut to an integer, so 0.75 arrives as 0. The full value is stored in the
// member first, where code run by the message can already read it.
void MoverExBase::SendMoverMsg(int kind, float value) {
    m_fMoverMsgValue = value;
    MessageFunction(MSG_MOVER_FLY, kind, static_cast<std::intptr_t>(static_cast<int>(value)));
}

// An upper action control of 0 or more is enough by itself. Otherwise the mover must be in
// ST_ACTION and the playing animation must carry the upperBody flag.
bool MoverExBase::IsUpperBodyAction() const {
    if (m_iUpperActionCtrl >= 0) return true;
    if (!IsStatus(ST_ACTION)) return false;
    const VAnimationInfo* desc = GetAnimEntity().GetActionDesc(m_iCurAnimKey);
    return desc && desc->upperBody;
}

// The result does not tell success from refusal: 0 comes back after a start, but also for a locked
// or paused mover and for a missing animation. A freeze returns its own nonzero value and the
// player's motion lock returns 1.
int MoverExBase::SetMotion(int motion, bool keep, int unused) {
    (void)unused;
    if (IsMotionLock()) return 0;
    if (m_byMotionFreeze) return m_byMotionFreeze;
    if (IsStatus(ST_PAUSED)) return 0;
    // Motions 12 to 14, the death ones, still get through the lock, so the own player can die in
    // the middle of a locked motion.
    if (IsMyPlayer() && IsMotionLockedForPlayer(GetCurMotion()) && (motion < 12 || motion > 14)) return 1;

    const VAnimationEntity_cl& anim = GetAnimEntity();
    int key = GetMotionAnimKey(motion);
    // A missing key is tried 100 lower, then 100 higher: 250 falls back to 150 and then to 350.
    // With none of the three present the mover keeps its motion.
    if (!anim.HasAnimName(key)) {
        if (anim.HasAnimName(key - 100))
            key -= 100;
        else if (anim.HasAnimName(key + 100))
            key += 100;
        else
            return 0;
    }
    if (!anim.HasSequence(key)) return 0;

    // A linked animation continues the playing sequence where it is.
    m_fMotionTimer = 0.0f;
    // -1 means there is no position to restore. The time has to be read before
    // ChangeMotionSequence replaces the sequence and is written back after it: leaving a sequence
    // at 0.4 s for another with the same nonzero link id resumes at 0.4 s.
    float keepPosition = -1.0f;
    const VAnimationInfo* current = anim.GetActionDesc(m_iCurAnimKey);
    const VAnimationInfo* desc = anim.GetActionDesc(key);
    if (keep && current && current->linkId != 0 && desc && desc->linkId == current->linkId) {
        keepPosition = anim.GetSequenceTime();
        keep = false;
    }

    ClearActionBufferOnMotionChange();

    // In ST_STATUS_1024 the hook is skipped for motions 30, 38, 46 and 47. Outside it, a dashing
    // mover that starts a motion beyond the dash range reports -1 to the dash hook.
    if (IsStatus(ST_STATUS_1024)) {
        if (motion != 30 && motion != 38 && motion != 46 && motion != 47) OnStatusMotionHook(motion);
    } else if (IsDashing() && (motion < MOTION_DASH_START || motion > MOTION_DASH_END)) {
        OnDashMotionHook(-1);
    }

    // A new motion ends a running slow-down. The rate handed over is judged by the motion being
    // left, because GetCurMotion still returns the old one here.
    if (GetSlowTime() > 0.0f) {
        float rate = 1.0f;
        if (IsStatus(ST_ACTION | ST_STATUS_1024))
            rate = GetAttackSpeedFactor();
        else if (IsMoveMotion(GetCurMotion()))
            rate = GetMoveSpeedFactor();
        SetSlowTime(0.0f, rate);
    }

    // Set just for the span of the sequence change and the action state, then back to -1.
    // ApplyActionAnimState can enter SetMotion again through ApplyUpperBodyMotion, so the member
    // may already be -1 when that call returns.
    m_iStartingMotion = motion;
    ChangeMotionSequence(key, keep);
    ApplyActionAnimState(desc, motion);
    m_iStartingMotion = -1;

    if (IsAirborneMotion(motion) || motion == MOTION_AIR_HIT) {
        SendMoverMsg(1, 0.0f);
        SetVerticalValue(0.0f);
    }

    // Collision that a skill switched off comes back with the next motion. During a knock-down
    // (18-21) it waits until the mover has stopped flying and its previous motion variant is not
    // 0.
    if (IsCollisionOffBySkill() && !IsCollisionEnable()) {
        const bool knockDown = motion >= 18 && motion <= 21;
        if (!knockDown || (!IsFlying() && GetPrevMotionVariant() != 0)) {
            SetCollisionEnable(true);
            SetCollisionOffBySkill(false);
        }
    }

    if (motion == MOTION_STAND) {
        // Standing ends a suspended placing and its wait.
        ClearLocationFlag(FLAG_SUSPENDED);
        ClearWaitStart();
    }
    // Collision lost to a height jump returns once the mover stands within 10 units of its landing
    // height: landed at z 500, standing at 508 restores it and 515 does not. A zero landing
    // position counts as not landed.
    if (motion == MOTION_STAND && m_bHeightJumpCollisionOff && !GetLandedPos().isZero() && !IsOnOtherMover() &&
        std::fabs(GetPosition().z - GetLandedPos().z) <= 10.0f) {
        SetCollisionEnable(true);
        m_bHeightJumpCollisionOff = false;
    }

    // Pitch: the carried pitch animation, else the idle look-head one; with
    // neither and no upper body the pitch blend goes.
    const bool upperBody = GetUpperBodyBlendKey() >= 0;
    bool pitchSet = false;
    if (!GetCurrentPitchAnimation().empty() && GetCurrentPitchWeight() > 0.0f && !upperBody) {
        SetupPitchAnimation(GetCurrentPitchAnimation().c_str(), 0, GetAttackSpeedFactor());
        pitchSet = true;
    } else if (motion == MOTION_STAND && GetLookHead() == 1 && GetAnimationMode() != 0) {
        SetupLookHeadAnimation(GetLookHeadAnimation().c_str(), 0, GetAttackSpeedFactor());
        pitchSet = true;
    }
    if (!pitchSet && !upperBody) ClearPitchBlendAnimation();

    VAnimationEntity_cl& playing = GetAnimEntity();
    if (keepPosition >= 0.0f && playing.IsPlaying()) playing.SetSequenceTime(keepPosition);

    // The jump to the start event happens once, as the flag drops as soon as a sequence plays,
    // with or without such an event. With the event at 0.3 s both the sequence and the action
    // queue move on by 0.3 s, and entries whose delay is then negative are popped from the front.
    // An entry at exactly 0 stays, and the loop stops at it.
    if (m_bRebaseOnStart && playing.IsPlaying()) {
        const VAnimationEvent* start = playing.FindStartEvent(m_iCurAnimKey);
        if (start && start->time > 0.0f) {
            playing.SetSequenceTime(start->time);
            CActionBufferQueue& queue = GetActionBuffer();
            queue.AdvanceTime(start->time);
            while (const tagACTION_BUFFER* head = queue.Front()) {
                if (!(head->fDelay < 0.0f)) break;
                queue.Pop();
            }
        }
        m_bRebaseOnStart = false;
    }

    // Must follow the sequence change: the stored direction and speed are those that hold with the
    // new motion's state applied.
    if (IsDirectionRefreshMotion(motion)) {
        m_byMoveDirAtStart = static_cast<std::uint8_t>(GetMoveDirType());
        SetStoredMoveSpeed(CalcMoveSpeed());
    }
    SetVertexAnimation(true);

    // Other motions stop a walk under way, or the mover would slide along to its target. An
    // upper-body action leaves the legs free and a dash moves by itself, so both keep the target;
    // movers controlled elsewhere are left alone.
    if (!IsActionKind3To5(motion) && !IsLandingMotion(motion) && (HasMoveTarget() || HasWaypoints()) &&
        !IsUpperBodyAction() && !IsDashing() && IsLocalControl())
        MoveingValueClear();

    m_fMotionTimer = 0.0f;
    // ChangeMotionSequence has already set a motion derived from the key. It is set again because
    // the 100-step fallback or a nested SetMotion for the lower body may have left a different id
    // than the one asked for.
    SetCurMotion(motion);

    if (g_pObjectMng) {
        // Summons get the name of the animation that really plays, after any fallback. Ids whose
        // object no longer resolves are skipped.
        const std::string& name = playing.GetAnimName(m_iCurAnimKey);
        for (std::uint32_t id : GetSummons())
            if (CMoverEx* summon = g_pObjectMng->GetMoverObject(id)) {
                summon->ChangeMotion(name.c_str(), true);
                summon->SetAnimSpeed(GetAnimSpeed());
            }
    }
    RecordSkillStartPosition();
    if (g_pObjectMng) g_pObjectMng->RemoveChainLightningsOfOwner(this);
    return 0;
}

// Goes straight to the sequence change, without SetMotion's pause and player-lock checks, dash
// hook or movement stop. The result of the change is ignored, so summons are told even when this
// mover refused it.
void MoverExBase::ChangeMotion(const char* animName, bool flag) {
    if (IsMotionLock() || !animName) return;
    ChangeMotionSequence(GetAnimEntity().GetAnimIndex(animName), flag);
    if (!g_pObjectMng) return;
    for (std::uint32_t id : GetSummons())
        if (CMoverEx* summon = g_pObjectMng->GetMoverObject(id)) {
            summon->ChangeMotion(animName, true);
            summon->SetAnimSpeed(GetAnimSpeed());
        }
}

// Does nothing when the animation already plays. ClearMotion first lets the current motion end in
// the regular way, which may start a follower, and the requested index then replaces that
// follower.
void MoverExBase::PlayMotionKey(int key, int variant) {
    const int index = GetAnimEntity().GetAnimIndex(key, variant, m_byBattleStance);
    if (index == m_iCurAnimKey) return;
    ClearMotion();
    ClearActionBufferOnMotionChange();
    ChangeMotionSequence(index, true);
    SetCurMotion(key);
    // ChangeMotionSequence has just set the knock-down state from the motion it started, so the
    // variant is recorded when the new motion is a knock-down, whatever the previous one was.
    if (IsKnockDown()) SetPrevMotionVariant(variant);
}

// Returns false and changes nothing under a sequence lock, a freeze or key -1. A dead mover is
// refused too, unless its hit reaction state is 1 or 2.
bool MoverExBase::ChangeMotionSequence(int animKey, bool blend) {
    if (IsSequenceLock() || m_byMotionFreeze || animKey == -1) return false;
    if (IsStatus(ST_DEAD) && m_byHitReactionState != 1 && m_byHitReactionState != 2) return false;
    // False in one case: an upper-body state is on and the new key is not the upper-body key,
    // which means that the legs change underneath a running upper-body animation.
    const bool restart = !(m_byUpperBodyState != 0 && animKey != m_iUpperBodyKey);
    // Needs the outgoing key, so it has to run before m_iCurAnimKey is overwritten.
    ChangeSequence(m_iCurAnimKey, animKey, blend, restart);
    const VAnimationEntity_cl& anim = GetAnimEntity();
    // A key without a sequence falls back to standing in the current stance, and the second
    // ChangeSequence then leads from the failed key to that one.
    m_iCurAnimKey = anim.HasSequence(animKey) ? animKey : anim.GetAnimIndex(MOTION_STAND, 0, m_byBattleStance);
    if (m_iCurAnimKey != animKey) ChangeSequence(animKey, m_iCurAnimKey, blend, true);
    // CheckIdleTime measures its waiting time from this stamp, so a new sequence pushes the idle
    // back.
    m_fLastMotionStart = Now();
    SetCurMotion(anim.AnimKeyToMotion(m_iCurAnimKey));
    // The knock-down state follows the motion that plays: on through a
    // knock-down (18-21), lying in its down and down-hit steps.
    const int motion = GetCurMotion();
    const bool knockedDown = motion >= MOTION_KNOCK_DOWN && motion <= MOTION_KNOCK_DOWN_HAM_B;
    SetKnockDown(knockedDown);
    SetHitDown(knockedDown && (GetKnockStep() == 2 || GetKnockStep() == 3));
    m_bFollowUpPending = false;
    return true;
}

// Entering an action sets the status and attack speed, and leaving one undoes both and ends the
// skill. The order of the branches matters: ST_ACTION is looked at before ST_STATUS_1024, so the
// skill also ends on a mover that carries both.
void MoverExBase::ApplyActionAnimState(const VAnimationInfo* actionDesc, int startingMotion) {
    if ((actionDesc && actionDesc->fixedMotion) || m_iUpperActionCtrl >= 0) {
        SetStatus(ST_ACTION);
        SetAnimSpeed(GetAttackSpeedFactor());
        SetStoredMoveSpeed(CalcMoveSpeed());
        SetFixedMotionDelta(true);
    } else if (IsStatus(ST_ACTION)) {
        SetAnimSpeed(1.0f);
        ClearStatus(ST_ACTION);
        SetFixedMotionDelta(IsStatus(ST_STATUS_1024) != 0);
        SetStoredMoveSpeed(CalcMoveSpeed());
        // The action that ended was the skill's: the skill ends with it
        // (each class's own end runs; a player's gives its camera back and
        // queues its follow-up).
        if (GetCurSkillRow() != 0) {
            // EndSkill runs while the skill row is still set; with the two lines swapped it would
            // find row 0.
            Self().EndSkill();
            SetCurSkillRow(0);
        }
    } else if (IsStatus(ST_STATUS_1024)) {
        SetFixedMotionDelta(true);
    } else {
        SetFixedMotionDelta(false);
        // The row outlives the action until nextStepTime has passed, so a skill with its next step
        // due at 12.5 is still known at 12.3. A dash or a turn lock keeps it as well.
        if (!IsDashing() && !IsStatus(ST_TURN_LOCK) && m_Skill.nextStepTime <= Now()) SetCurSkillRow(0);
    }
    // Outside actions, motions 3 to 5 and dashes play at the move speed factor and the rest at
    // 1.0. While slow time runs the rate is left alone, or the slow-down would be lost.
    if (!IsStatus(ST_ACTION | ST_STATUS_1024) && GetSlowTime() <= 0.0f) {
        const float rate = IsActionKind3To5(startingMotion) || IsDashing() ? GetMoveSpeedFactor() : 1.0f;
        if (GetAnimSpeed() != rate) SetAnimSpeed(rate);
    }
    if (actionDesc) ApplyUpperBodyMotion(actionDesc);
    // The new action settles the defence type with what changed since.
    Self().UpdateDefenseType();
}

// Acts on a change only: nothing happens when the action's flag already agrees with the upper-body
// state. Switching on picks one key for the upper body and one for the legs, then starts the legs
// through SetMotion.
void MoverExBase::ApplyUpperBodyMotion(const VAnimationInfo* actionDesc) {
    if (!actionDesc || actionDesc->upperBody == (m_byUpperBodyState != 0)) return;
    if (!actionDesc->upperBody) {
        m_byUpperBodyState = 0;
        BlendOutUpperBodyAnimation();
        return;
    }
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const int direction = GetMoveDirType();
    // Class 3 finds its upper-body animation by a name built from the move direction. The others
    // take the action's own key, or with a skill running the animation of the current phase.
    if (GetClass() == 3)
        m_iUpperBodyKey = anim.GetAnimIndex(VAnimationEntity_cl::GetUpperMotionName(actionDesc->name, direction, 0));
    else
        m_iUpperBodyKey = GetCurSkillRow() == 0 ? actionDesc->key : FindSkillAnimation(GetSkillPhase());
    const bool moving = HasMoveTarget();
    // Without a move target the legs use the same key as the upper body, and the test at the end
    // then skips SetMotion if it already plays.
    int lowerKey = m_iUpperBodyKey;
    // State 3 runs at full stride and is for actions without a skill or with several parts. States
    // 2 and 1 walk; for class 3 direction 3 has its own walk variant and the other directions
    // share variant 0.
    if (GetCurSkillRow() == 0 || m_iSkillPartCount > 1) {
        m_byUpperBodyState = 3;
        if (moving) lowerKey = _VariantKey(MOTION_RUN, direction, 1);
    } else if (GetClass() == 3) {
        m_byUpperBodyState = 2;
        if (moving) lowerKey = anim.GetAnimIndex(MOTION_LOWER_WALK, direction == 3 ? 3 : 0, 1);
    } else {
        m_byUpperBodyState = 1;
        if (moving) lowerKey = _VariantKey(MOTION_LOWER_WALK, direction, 1);
    }
    if (lowerKey >= 0 && lowerKey != m_iCurAnimKey) SetMotion(anim.AnimKeyToMotion(lowerKey), true, 1);
}

// Falls back to variant 0 when the wanted one is missing. The result can still be negative if
// variant 0 is missing too.
int MoverExBase::_VariantKey(int motion, int variant, int stance) const {
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const int key = anim.GetAnimIndex(motion, variant, stance);
    return key >= 0 ? key : anim.GetAnimIndex(motion, 0, stance);
}

// The first matching case wins, so the variant override in stance 1 beats the direction and turn
// choices below it. Cases that ask GetAnimIndex directly return its negative result for a missing
// variant as it is.
int MoverExBase::GetMotionAnimIndex(int motion) {
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const int stance = m_byBattleStance;
    if (m_byVariantOverride && stance == 1 && IsStanceVariantMotion(motion))
        return anim.GetAnimIndex(motion, m_byVariantOverride, 1);
    // The random choice is made only if variant 1 exists. Two calls in a row can give different
    // keys, so a caller that needs one key must keep it.
    if (motion == MOTION_IDLE)
        return anim.GetAnimIndex(motion, anim.GetAnimIndex(motion, 1, stance) >= 0 ? QmRand() % 2 : 0, stance);
    if (InGroup(G_MOVE_VARIANT, motion)) {
        // Direction variants serve the legs under an upper-body animation. Without one, or with a
        // skill in direction mode 2, the plain variant 0 plays.
        if (m_byUpperBodyState == 0 || (GetCurSkillRow() != 0 && m_iSkillDirectionMode == 2))
            return anim.GetAnimIndex(motion, 0, stance);
        return _VariantKey(motion, GetMoveDirType(), stance);
    }
    if (motion == MOTION_TURN_R || motion == MOTION_TURN_L) return anim.GetAnimIndex(motion, m_byTurnVariant, 1);
    // Jump variants are stored one above the direction: direction 0 uses variant 1 and direction 3
    // uses variant 4. A jump on the spot shares variant 1, and variant 0 is the fallback.
    if (motion == MOTION_JUMP_START || motion == MOTION_JUMP_LOOP)
        return _VariantKey(motion, IsMovingJump() ? GetMoveDirType() + 1 : 1, stance);
    if (motion == MOTION_DEATH_DOWN && GetCurMotion() == MOTION_KNOCK_DOWN_HAM_B) {
        const int key = anim.GetAnimIndex(motion, 10, stance);
        if (key >= 0) return key;
    }
    // The knock step is itself the variant, matching the part index in RegisterStandardAnimations:
    // step 2 selects the "Down" animation of the kind.
    if (motion >= MOTION_KNOCK_BACK && motion <= MOTION_KNOCK_DOWN_HAM_B)
        return anim.GetAnimIndex(motion, GetKnockStep(), 1);
    return anim.GetAnimIndex(motion, 0, stance);
}

// Ends the current motion and starts the one GetNextMotion picks. Combo state is settled before
// that pick, since the pick reads it.
void MoverExBase::ClearMotion() {
    if (IsStatus(ST_DEAD) && m_byHitReactionState != 1 && m_byHitReactionState != 2) return;
    const VAnimationEntity_cl& anim = GetAnimEntity();
    // Before the skill's next step is due, the sequence has to be 99 percent through: one of 2 s
    // holds the motion until 1.98 s.
    if (Now() < m_Skill.nextStepTime && anim.GetSequenceTime() < 0.99f * anim.GetSequenceLength()) return;
    // A pending combo that reached its limit starts over.
    if (m_Skill.comboPending && m_iComboLimit > 0 && m_iComboCount >= m_iComboLimit) {
        m_Skill.holdTime = 0.0f;
        m_fComboDeadline = 0.0f;
        m_iComboCount = 0;
        m_iComboLimit = -1;
        // With this cleared and no follow-up pending, _AdvanceSkillPhase sends a hold phase on to
        // 3 instead of repeating it.
        m_Skill.comboPending = false;
    }
    m_bEndRequest = false;
    if (RefuseClearMotion()) return;
    // Read before GetNextMotion, which may store a new phase; the report further down is about the
    // phase that has just ended.
    const int phase = GetSkillPhase();
    const int next = GetNextMotion();
    if (OnMotionEnd(next)) return;
    // -1 keeps the playing motion, as for a mover of knock kind 2 still flying in its first
    // knock-down step.
    if (next == -1) return;
    if (phase == 1) ReportSkillMoveEnd();
    SetMotion(next, true, 1);
}

// Works out the following phase without storing it; GetNextMotion does that. When stand is set the
// returned phase is the old one, and the caller stands without storing anything.
int MoverExBase::_AdvanceSkillPhase(bool& stand) {
    stand = false;
    const int phase = GetSkillPhase();
    SkillState& skill = m_Skill;
    if (phase == 0) {
        if (skill.phaseKind == 4 && skill.actionKind == 8) return m_bCarriesGrabbed ? 3 : 2;
        // For phaseKind 3, type 2 while charging, the first row fails on its charging column and
        // the phaseKind 3 wildcard matches: phase 1, and with holdMs 1500 a hold of 1.5 s.
        for (const SkillPhaseRule& r : kSkillPhaseRules) {
            if (r.phase != 0) continue;
            if (r.phaseKind != -1 && r.phaseKind != skill.phaseKind) continue;
            if (r.type != -1 && r.type != skill.type) continue;
            if (r.charging != -1 && r.charging != (skill.charging ? 1 : 0)) continue;
            if (r.newPhase == -1) {
                stand = true;
                return phase;
            }
            // A phase-kind-4 skill of a type without a rule of its own (6
            // has one) tells the server whether it charges, when this
            // client controls the mover.
            if (r.phaseKind == 4 && r.type == -1 && skill.type != 6 && IsLocalControl())
                CPacketParser::GetInstance().GetSocket().SendMoverActionState(Self(), skill.charging ? 1 : 0);
            if (r.holdFromRow) skill.holdTime = skill.holdMs * 0.001f;
            if (r.holdTime > 0.0f) skill.holdTime = r.holdTime;
            return r.newPhase;
        }
        return 3;
    }
    // Phase 2 waits for the charge: once charging is on it moves to the hold phase with a fresh
    // hold time.
    if (phase == 2 && skill.charging) {
        skill.holdTime = skill.holdMs * 0.001f;
        return 1;
    }
    if (skill.actionKind == 8) {
        stand = true;
        return phase;
    }
    if (!skill.comboPending && !skill.followUpPending) return 3;
    // The phase repeats as long as a combo or follow-up is pending and hold time remains. A spent
    // hold or a finished linked skill leads to phase 3.
    if (skill.holdTime <= 0.0f || (m_LinkedSkill.finish && m_LinkedSkill.linkId != 0)) return 3;
    return phase;
}

// Picking has side effects: it moves the knock step or skill phase on and can kill the mover. It
// must therefore run once per motion end and not serve as a query.
int MoverExBase::GetNextMotion() {
    int result = MOTION_STAND;
    const int motion = GetCurMotion();
    const bool noHp = IsStatus(ST_NO_HP) != 0;
    const bool noKnockDown = GetReactionImmunity() == 1;
    const int death = noKnockDown ? MOTION_DEATH_STAND : MOTION_DEATH_DOWN;
    if (motion == MOTION_KNOCK_BACK) {
        // A knock-back plays twice, as step 0 and then step 1. After that the step becomes 7 and
        // the result stays at standing.
        if (GetKnockStep() == 0) {
            SetKnockStep(1);
            return MOTION_KNOCK_BACK;
        }
        SetKnockStep(7);
    } else if (IsKnockDown() && motion >= MOTION_KNOCK_DOWN && motion <= MOTION_KNOCK_DOWN_HAM_B) {
        const int step = GetKnockStep();
        const bool flying = IsFlying() != 0;
        auto die = [&]() {
            RealDie(death);
            return death;
        };
        // On the ground the steps run 0 (start), 1 (end), 2 (down), and _KnockMotionState later
        // sets 5 (raise). In the air 0 or 4 leads to the loop, step 6, and from there to 1.
        // Without hit points, steps 0 on the ground, 1, 2 and 5 end in death.
        switch (step) {
            case 0:
                if (flying) {
                    if (GetKnockKind() == 2) return -1;
                    SetKnockStep(6);
                    m_fAirLoopTimer = 0.0f;
                    return motion;
                }
                if (noHp) return die();
                SetKnockStep(1);
                return motion;
            case 1:
                if (noHp) return die();
                // Knock kind 2 does not lie down: after the end step it goes straight to standing.
                if (GetKnockKind() == 2) break;
                SetKnockStep(2);
                return motion;
            case 6:
                SetKnockStep(1);
                return motion;
            case 3:
                if (noKnockDown) break;
                SetKnockStep(2);
                return motion;
            case 4:
                if (flying) {
                    SetKnockStep(6);
                    m_fAirLoopTimer = 0.0f;
                } else {
                    SetKnockStep(1);
                }
                return motion;
            default:
                if (noHp) return die();
                break;
        }
    } else if (IsStatus(ST_ACTION) && GetSkillPhase() != 3 && GetCurSkillRow() != 0) {
        bool stand = false;
        const int phase = _AdvanceSkillPhase(stand);
        if (stand) return MOTION_STAND;
        // Stored before the checks that may still answer with standing, so a linked skill that
        // stands at its finish is already in phase 3.
        SetSkillPhase(phase);
        // The combo window opens when the hold phase is entered: a delay of 0.5 at time 10 gives a
        // deadline of 10.5.
        if (m_Skill.comboPending && m_fComboDelay > 0.0f && m_Skill.holdTime > 0.0f && phase == 1)
            m_fComboDeadline = Now() + m_fComboDelay;
        if (phase == 3 && m_LinkedSkill.standAtFinish && m_LinkedSkill.linkId != 0) return MOTION_STAND;
        const int key = FindSkillAnimation(phase);
        if (key < 0) return MOTION_STAND;
        const VAnimationInfo* desc = GetAnimEntity().GetActionDesc(key);
        // An upper-body phase is blended over the legs, and its key is remembered because
        // ChangeMotionSequence compares against it. A full-body phase has to blend out what is
        // left of an earlier one.
        if (desc && desc->upperBody) {
            m_iUpperBodyKey = key;
            BlendInUpperBodyAnimation(desc->length, key, 0, GetAttackSpeedFactor());
            GetActionBuffer().Clear();
            SetStatus(ST_ACTION);
            if (m_iUpperActionCtrl >= 0) ChangeActionTrigger(key);
        } else if (m_byUpperBodyState != 0) {
            BlendOutUpperBodyAnimation();
            m_byUpperBodyState = 0;
        }
        return GetAnimEntity().AnimKeyToMotion(key);
    } else {
        switch (motion) {
            case MOTION_JUMP_START:
            case MOTION_AIR_HIT:
                result = IsFlying() ? MOTION_JUMP_LOOP : MOTION_JUMP_END;
                break;
            case MOTION_DASH_JUMP_START:
                result = IsFlying() ? MOTION_DASH_JUMP_LOOP : MOTION_DASH_JUMP_END;
                break;
            case MOTION_INTERACT_START:
                result = MOTION_INTERACT_LOOP;
                break;
            case MOTION_INTERACT_LOOP:
                result = MOTION_INTERACT_END;
                break;
            default:
                if (IsStatus(ST_ACTION)) {
                    if (m_bAirborneSkill) result = MOTION_JUMP_LOOP;
                    m_byUpperBodyState = 0;
                } else if (motion == MOTION_DEATH_STAND || motion == MOTION_DEATH_DOWN) {
                    result = MOTION_DEATH_WAIT;
                } else if (motion == MOTION_SA_BREAK_START) {
                    result = MOTION_SA_BREAK_LOOP;
                } else if (motion == MOTION_DASH_START) {
                    result = MOTION_DASH_LOOP;
                }
                break;
        }
    }
    // A pending hit or a flying player replaces standing here. The skill branch returns its own
    // standing directly and does not pass this point.
    if (result == MOTION_STAND) {
        if (m_iPendingHitMotion >= 0) return m_iPendingHitMotion;
        if (IsPlayerClass() && IsFlying()) return MOTION_JUMP_LOOP;
    }
    return result;
}

void MoverExBase::RearmWrappedSequence() {
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const VAnimationInfo* definition = anim.GetActionDesc(anim.GetSequenceKey());
    // A sequence that continues another (a link id) is not armed again.
    if (!definition || definition->linkId != 0) return;
    auto* triggers = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    // The new round counts from the sequence's start: what it already
    // played this frame is behind.
    if (triggers) triggers->ArmSequence(*this, anim.GetAnimName(anim.GetSequenceKey()).c_str(), anim.GetSequenceTime());
}

void MoverExBase::UpdateMotionState() {
    if (IsStatus(ST_PAUSED)) {
        UpdateJumpLine();
        return;
    }
    const float dt = FrameTime();
    // The end of a sequence ends its motion unless the motion loops; the
    // motion that follows (a skill's next phase included) is ClearMotion's.
    const VAnimationEntity_cl& anim = GetAnimEntity();
    // Key and fraction are taken before CheckAnimationEnd so they can be compared afterwards: the
    // same key going from 0.95 to 0.05 means the sequence has wrapped and its triggers need arming
    // again.
    const int key = anim.GetSequenceKey();
    const float fraction = anim.GetSequenceFraction();
    if (CheckAnimationEnd(dt) && !MotionLoopsAtSequenceEnd(GetCurMotion(), GetKnockStep()))
        ClearMotion();
    else if (key >= 0 && key == anim.GetSequenceKey() && anim.GetSequenceFraction() < fraction)
        RearmWrappedSequence();
    // Read again after ClearMotion, which may have started a different motion.
    const int motion = GetCurMotion();
    switch (motion) {
        case MOTION_JUMP_START:
        case MOTION_DASH_JUMP_START:
            UpdateJumpLine();
            // A hit's push carries a mover through the air.
            if (IsFlying()) UpdatePushMotion();
            // A jump start also needs a downward delta, or ground contact at take-off would count
            // as the landing. The loop motions below do without that test.
            if (m_fVerticalDelta < 0.0f && !IsFlying() && IsOnGround())
                SetMotion(motion == MOTION_JUMP_START ? MOTION_JUMP_END : MOTION_DASH_JUMP_END, true, 1);
            return;
        case MOTION_JUMP_LOOP:
        case MOTION_DASH_JUMP_LOOP:
            UpdateJumpLine();
            if (IsFlying()) UpdatePushMotion();
            if (!IsFlying() && IsOnGround())
                SetMotion(motion == MOTION_JUMP_LOOP ? MOTION_JUMP_END : MOTION_DASH_JUMP_END, true, 1);
            return;
        case 18:
        case 19:
        case 20:
        case 21:
            _KnockMotionState(dt);
            return;
        default:
            break;
    }
    if (IsFlying()) {
        SetOnGround(false);
        UpdateJumpLine();
    }
    // Flight, the air-skill status or jump kind 1 keeps the mover out of the plain ground check.
    // Once flight is over, a falling mover goes straight to OnLanded, and one that is not falling
    // lands through _Land if the status is still set.
    if (IsStatus(ST_AIR_SKILL) || IsFlying() || m_Skill.jumpKind == 1) {
        if (!IsFlying()) {
            if (m_fVerticalDelta < 0.0f) {
                ClearStatus(ST_AIR_SKILL);
                OnLanded();
            } else if (IsStatus(ST_AIR_SKILL)) {
                _Land();
            }
        }
    } else if (!IsOnGround()) {
        _Land();
    }
}

// The ground flag keeps UpdateMotionState from landing the mover again in the next frame. The
// air-skill status goes before OnLanded, which may start the landing motion.
void MoverExBase::_Land() {
    SetOnGround(true);
    SetFallValue(0.0f);
    SendMoverMsg(0, 1.0f);
    ClearStatus(ST_AIR_SKILL);
    OnLanded();
}

void MoverExBase::_KnockMotionState(float dt) {
    SetFixedMotionDelta(true);
    m_fGravity = 1960.0f;
    const int step = GetKnockStep();
    const int motion = GetCurMotion();
    if (IsFlying()) UpdateJumpLine();
    // The push works in the air except during the start, air-hit and loop steps.
    if (IsFlying() && step != 0 && step != 4 && step != 6) UpdatePushMotion();
    if (step == 2 || step == 3) {
        if (IsStatus(ST_NO_HP)) {
            RealDie(MOTION_DEATH_DOWN);
            return;
        }
        // The down timer stands still while CanRise refuses, so that time is added to the time
        // spent lying.
        if (CanRise()) {
            m_fDownTimer -= dt;
            if (m_fDownTimer <= 0.0f) {
                // The step changes before SetMotion because ChangeMotionSequence derives the lying
                // state from it; at 2 or 3 the rising mover would still count as lying.
                SetKnockStep(5);
                SetMotion(motion, true, 1);
                CDebugLog::ShowLog(1, "KnockRise>> ID : %u / Motion : %d", GetID(), motion);
                if (IsMyPlayer()) SendKnockStep(5);
            }
        }
        return;
    }
    if (step == 0 || step == 4 || step == 6) {
        // Touching down while falling ends the air steps early with step 1, without waiting for
        // the sequence to end.
        if (!IsFlying() && m_fVerticalDelta < 0.0f) {
            SetKnockStep(1);
            SetMotion(motion, true, 1);
            if (IsMyPlayer()) SendMoveStop();
            return;
        }
        if (step == 6) {
            m_fAirLoopTimer += dt;
            // Ends an air loop that finds no landing: after 5 seconds in step 6 the end step is
            // forced and the mover is put on the ground below. If no ground is found its position
            // stays as it is.
            if (m_fAirLoopTimer >= 5.0f) {
                SetKnockStep(1);
                SetMotion(motion, true, 1);
                // The ground within 7000 below; the probe starts the land
                // search's height offset above the mover.
                hkvVec3 position = GetPosition();
                position.z += GetHeightOffset();
                SendMoverMsg(0, 1.0f);
                if (FindGround(position, 7000.0f + GetHeightOffset())) SetPosition_ForLua(position);
            }
        }
    }
}

// A skill of phaseKind 1 lands with the jump end, and others switch to their phase 3 animation if
// it exists and is not already playing. The plain keep flag serves one landing: it is cleared
// below even when a skill or death made it irrelevant, but not by the early return.
void MoverExBase::OnLanded() {
    if (IsStatus(ST_STATUS_1024) || m_Skill.jumpKind == 3) return;
    if (!IsStatus(ST_DEAD)) {
        if (GetCurSkillRow() != 0) {
            if (!m_Skill.keepMotionAfterLanding) {
                if (m_Skill.phaseKind == 1) {
                    SetMotion(MOTION_JUMP_END, true, 1);
                } else {
                    const int key = FindSkillAnimation(3);
                    if (key >= 0 && key != m_iCurAnimKey) SetMotion(GetAnimEntity().AnimKeyToMotion(key), true, 1);
                }
            }
        } else if (!m_bKeepMotionAfterLanding) {
            SetMotion(MOTION_JUMP_END, true, 1);
        }
    }
    m_bKeepMotionAfterLanding = false;
}

void MoverExBase::CheckIdleTime() {
    if (!IsLocalControl() && GetType() != 3) return;
    if (GetCurMotion() != MOTION_STAND || m_byBattleStance != 0) return;
    const float now = Now();
    if (now - m_fLastMotionStart <= m_fIdleInterval) return;
    // Stamped before the roll, so a failed roll waits a whole interval again instead of rolling
    // each frame. With m_iIdlePercent at 30, remainders 0 to 29 start the idle.
    m_fLastMotionStart = now;
    if (QmRand() % 100 < m_iIdlePercent) SetMotion(MOTION_IDLE, true, 1);
}

// ===== Standard animations ====================================================

namespace {

struct StandardAnim {
    int motion;
    int variant;
    const char* name;
    int stance;
};

// Every mover's set before the knock-down kinds.
constexpr StandardAnim kStandardHead[] = {
    {0, 0, "N_Spawn", 0},          {2, 0, "N_Idle_01", 0},       {0, 0, "N_Spawn", 1},
    {2, 0, "B_Idle_01", 1},        {12, 0, "B_Death_Stand", 1},  {13, 0, "B_Death_Down", 1},
    {14, 0, "B_Death_Down_Wait", 1}, {15, 0, "B_DMG_L", 1},      {16, 0, "B_DMG_R", 1},
    {17, 0, "B_KB_Start", 1},      {17, 1, "B_KB_End", 1},
};
// Knock-down kinds 18-21 (battle stance): the start, then end, down,
// down-hit, air-hit, raise and loop under the kind's own prefix; players
// share the "B_KD_Upp_" follow-ups for every kind.
constexpr const char* kKnockDownPrefixes[] = {"B_KD_Str_", "B_KD_Upp_", "B_KD_Ham_F_", "B_KD_Ham_B_"};
// The position in this list becomes the variant, and GetNextMotion and _KnockMotionState use the
// same numbers as knock steps, so the order must not change.
constexpr const char* kKnockDownParts[] = {"Start", "End", "Down", "Down_Hit", "Air_Hit", "Raise", "Loop"};
constexpr int kFirstKnockDownKind = 18;
constexpr StandardAnim kStandardTail[] = {{22, 0, "B_Stun", 1}, {23, 0, "B_Jump_Air_Hit", 1}};
// Keys of the standard set, below the player table's (60000) and above any
// class catalogue's own.
constexpr int kFirstStandardKey = 59000;

constexpr const char* kJumpLineName = "JumpLine";

}  // namespace

// Adds an entry under a new key, motion and variant for an animation the set already knows by
// name. A missing name or a key beyond MAX_KEY returns false and leaves nextKey alone, so absent
// animations leave no gaps in the keys.
bool MoverExBase::RegisterFromCatalogue(VAnimationSet& set, int& nextKey, int motion, int variant, int stance,
                                     const char* name) {
    const int fileKey = set.GetAnimIndex(name);
    if (fileKey < 0 || nextKey > VAnimationSet::MAX_KEY) return false;
    // Taken by value, so the data does not depend on an entry of a set that is about to be added
    // to.
    const VAnimationInfo copy = *set.GetInfo(fileKey);
    if (!set.RegisterAnimInfo(nextKey, motion, variant, name, stance, copy.length)) return false;
    VAnimationInfo* info = set.GetInfo(nextKey++);
    info->upperBody = copy.upperBody;
    info->fixedMotion = copy.fixedMotion;
    info->linkId = copy.linkId;
    info->events = copy.events;
    return true;
}

void MoverExBase::RegisterStandardAnimations() {
    const VAnimationSet* files = GetAnimEntity().GetAnimationSet();
    if (!files) return;
    // The rows go into a copy that replaces the entity's set at the end, so the set read from the
    // files stays unchanged.
    auto set = std::make_shared<VAnimationSet>(*files);
    int nextKey = kFirstStandardKey;
    for (const StandardAnim& row : kStandardHead)
        RegisterFromCatalogue(*set, nextKey, row.motion, row.variant, row.stance, row.name);
    const bool player = GetType() == TYPE_PLAYER;
    for (int kind = 0; kind < 4; ++kind) {
        for (int part = 0; part < 7; ++part) {
            // Kind 2, part 0 is "B_KD_Ham_F_Start" for everyone, as motion 20, variant 0. Part 2
            // is "B_KD_Upp_Down" for a player and "B_KD_Ham_F_Down" for other movers.
            const char* prefix = part > 0 && player ? kKnockDownPrefixes[1] : kKnockDownPrefixes[kind];
            const std::string name = std::string(prefix) + kKnockDownParts[part];
            RegisterFromCatalogue(*set, nextKey, kFirstKnockDownKind + kind, part, 1, name.c_str());
        }
    }
    for (const StandardAnim& row : kStandardTail)
        RegisterFromCatalogue(*set, nextKey, row.motion, row.variant, row.stance, row.name);
    GetAnimEntity().SetAnimationSet(std::move(set));
}

// Changes the motion-delta bit and keeps the other flags; an entity without an animation config is
// left alone.
void MoverExBase::SetMotionDeltaEnabled(bool on) {
    VAnimationEntity_cl& entity = GetAnimEntity();
    if (!entity.HasAnimConfig()) return;
    const unsigned flags = entity.GetAnimConfigFlags();
    entity.SetAnimConfigFlags(on ? flags | VAnimationEntity_cl::ANIM_CONFIG_MOTION_DELTA
                                 : flags & ~VAnimationEntity_cl::ANIM_CONFIG_MOTION_DELTA);
}

// False also when the mover has no trigger detector or the detector has no action list.
bool MoverExBase::LoadJumpFile(const char* path) {
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    VActionResourceLump* lump = detector ? detector->GetActionList() : nullptr;
    return lump && lump->LoadJumpFileOnce(path);
}

// The pointer refers into the action list or the animation set and is not the caller's to free;
// one from the set must not be kept across SetAnimationSet. If an action list exists its answer is
// final: a missing curve gives null, without a look into the set.
const std::vector<VAnimationSet::CurvePoint>* MoverExBase::FindJumpLine() const {
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    if (VActionResourceLump* lump = detector ? detector->GetActionList() : nullptr) {
        const JumpCurve* curve = lump->FindJumpData(kJumpLineName);
        return curve ? &curve->points : nullptr;
    }
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    return set ? &set->GetJumpLine() : nullptr;
}
