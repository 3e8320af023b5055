// The mover's per-frame update: the pre-think and think steps in their order,
// the skill hold and charge timers, the fall check and the stealth timer.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Combat/CMoverEffectHandler_cl.h"
#include "Combat/InterActionManager.h"
#include "Engine/IVTimer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/VScopeVisualizer.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Mover/PrefetchValues.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VEventObject.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "System/General.h"
#include "Combat/MeshAttachmentManager.h"

namespace {

// Advances a mover by one frame in two passes. PreThinkFunction handles movement, push, skill
// charge and the fall check, while ThinkFunction runs queued actions, timers, death, stealth,
// buffs, turning and shadow. Many steps count a member timer down by the frame time and treat 0 as
// not running, so clearing the timer on expiry keeps the follow-up from running again. Some timers
// are scaled by the animation speed and so slow down or speed up with the mover. The visibility,
// damage effect and event object methods set up or release the state these steps work on.
constexpr float kFallTestInterval = 1.0f;
constexpr float kFallDropPerTest = 100.0f;
constexpr int kFallTestsBeforeReport = 20;
// Worlds whose floor the ground probe does not see: the landed position is
// the mover's own.
constexpr std::uint16_t kUnprobedWorlds[] = {21181, 21182};
constexpr float kLandProbeLift = 10.0f;
constexpr float kLandProbeRange = 7000.0f;
constexpr float kLandTolerance = 10.0f;
constexpr float kDamageEffectRate = 8.0f;
constexpr float kDamageEffectPeak = 0.7f;
constexpr float kShadowInterval = 0.5f;

}  // namespace

void CMoverEx::PreThinkFunction() {
    const float dt = FrameTime();
    // What the steps below read, asked for at once.
    MoverFrame::PrefetchValues(*static_cast<const CGameObject*>(this), m_state.extraMoving, m_spPhysicsControl,
                               m_bMoving, m_fAnimSpeed, m_iUpperBodyBlendKey, m_AnimEntity, m_sCurMotion,
                               m_vMoveTarget, m_dwTargetId, *static_cast<const VLocationSnapshot_cl*>(this),
                               m_fShakeTime, m_nHoldState, m_iCurSkillRow, m_Skill, m_bTargetingMarker,
                               m_Summons, m_dwCarrier, m_bChargeActive);
    OnFrameStep("base");
    CMover::PreThinkFunction();
    OnFrameStep("location snapshot");
    UpdateLocationSnapshot(dt);
    OnFrameStep("spawn invincibility");
    if (m_fSpawnInvincible > 0.0f) {
        m_fSpawnInvincible -= dt;
        // Setting exactly 0 drops the overshoot of the last frame.
        if (m_fSpawnInvincible <= 0.0f) m_fSpawnInvincible = 0.0f;
    }
    OnFrameStep("linked mover");
    UpdateLinkedMover(dt);
    OnFrameStep("push state");
    // Push and upper-body time follow the animation speed, so at half speed they take twice as
    // long.
    UpdatePushState(dt * GetAnimSpeed());
    OnFrameStep("upper body");
    UpdateUpperBodyTimer(dt * GetAnimSpeed());
    OnFrameStep("movement");
    // When no move tick is due, a living mover may still be in a motion of kind 3 to 5. It is
    // moved on to its next motion, or to standing if it is not a player class and in the maze.
    if (CheckMoveTick()) {
        MoveTick();
    } else if (!IsStatus(ST_DEAD) && IsActionKind3To5(GetCurMotion())) {
        if (m_bInMaze && !IsPlayerClass())
            SetMotion(MOTION_STAND, true, 1);
        else
            SetMotion(GetNextMotion(), true, 1);
    }
    // Comes after the movement step, which may just have changed the motion.
    if (GetCurSkillRow() != 0) UpdateMoveSkillMotion();
    OnFrameStep("extra move");
    ProcessExtraMoving();
    OnFrameStep("motion state");
    UpdateMotionState();
    OnFrameStep("skill charge");
    UpdateSkillCharge(dt);
    OnFrameStep("hit shake");
    UpdateHitShake(false);
    OnPreThinkHook(dt);
    OnPreThinkLateHook(dt);
    OnFrameStep("screen markers");
    UpdateScreenMarkers();
    OnFrameStep("following summons");
    UpdateFollowingSummons();
    OnFrameStep("fall check");
    UpdateFallCheck(dt);
}

void CMoverEx::ThinkFunction() {
    const float dt = FrameTime();
    // What the steps below read, asked for at once.
    MoverFrame::PrefetchValues(*static_cast<const CGameObject*>(this), m_Presentation, m_Combat.traceUser,
                               m_fAnimSpeed, m_bLocalControl, m_dwTargetId, m_Appearance, m_bBossDeathDirecting,
                               *static_cast<const VLocationSnapshot_cl*>(this), m_WeaponFade, m_fShakeTime,
                               m_nHoldState, m_fHitSlowTime, m_iCurSkillRow, m_uEventBoxGeneration,
                               m_BuffGainQueue, m_AlphaFade, m_bTurnToTarget, m_iPoseKind, m_fReactionOverrideTime,
                               m_fEventMoveLockEnd);
    OnFrameStep("base");
    CMover::ThinkFunction();
    if (!IsPerformanceLocked()) {
        OnFrameStep("idle");
        CheckIdleTime();
    }
    OnFrameStep("action queue");
    // Queued actions run before the timers, so a timer started by one already loses this frame's
    // time below.
    ProcessActionBuffer(dt);
    OnFrameStep("timers");
    UpdateFrameTimers(dt);
    OnFrameStep("combo window");
    UpdateSubComboWindow();
    OnFrameStep("dying");
    if (IsStatus(ST_DEAD)) UpdateDying(dt);
    OnFrameStep("stealth");
    UpdateStealth(dt);
    OnFrameStep("boss death");
    UpdateBossDeathDirecting(dt);
    OnFrameStep("damage effect");
    UpdateDamageEffect(dt);
    OnFrameStep("escape damage");
    // Only the frame that crosses zero enters the inner branch, since a cleared timer fails this
    // test.
    if (m_fEscapeDamageTime > 0.0f) {
        m_fEscapeDamageTime -= dt;
        if (m_fEscapeDamageTime <= 0.0f) {
            m_fEscapeDamageTime = 0.0f;
            ClearEscapeDamage();
        }
    }
    if (m_fSingleImmunityTime > 0.0f) {
        m_fSingleImmunityTime -= dt;
        if (m_fSingleImmunityTime <= 0.0f) {
            m_fSingleImmunityTime = 0.0f;
            SetReactionImmunity(0);
        }
    }
    if (float& second = GetHeldTimers().escapeTime; second > 0.0f) second = std::max(0.0f, second - dt);
    OnFrameStep("event object time");
    // The id marks an interaction as running, not the time. Running out of time is reported as a
    // cancel, not as a regular end.
    if (m_uEventObjectId != 0) {
        m_fEventObjectTime -= dt;
        if (m_fEventObjectTime <= 0.0f) CancelEventObject();
    }
    OnFrameStep("upper damage");
    UpdateCoreTimers(dt);
    OnFrameStep("buffs");
    UpdateEffects(dt);
    UpdateBuffs(dt);
    UpdateBuffGainTexts(dt);
    UpdateReactionOverride(dt);
    OnFrameStep("turn");
    UpdateTurn(dt);
    UpdateEffectHandler(dt);
    UpdateEventObjectCollision();
    if ((VScopeVisualizer::IsEnabled() && VScopeVisualizer::GetScopeVisualType() != 4) || IsTraceUser())
        DebugDrawDirections();
    OnFrameStep("shadow");
    m_fShadowTimer += dt;
    // Shadows are refreshed about twice a second instead of every frame. The timer restarts at 0,
    // so any surplus beyond the interval is dropped.
    if (m_fShadowTimer >= kShadowInterval) {
        m_fShadowTimer = 0.0f;
        if (!IsStatus(ST_DEAD | ST_NO_HP)) UpdateShadow(dt);
    }
    OnFrameStep("late timers");
    UpdateLateTimers(dt);
    UpdateCutSceneEffects();
    OnFrameStep("mesh attachments");
    // Outside PlayScene the attachments are updated from each mover's think; inside it this call
    // is left out.
    if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) MeshAttachmentManager::GetInstance().UpdateAttachments();
}

void CMoverEx::UpdateFrameTimers(float dt) {
    HeldTimers& held = GetHeldTimers();
    if (held.heldTime > 0.0f) {
        held.heldTime -= dt;
        // The value is only valid while its time runs, so both are cleared together.
        if (held.heldTime <= 0.0f) held.heldTime = held.heldValue = 0.0f;
    }
    if (m_fOwnSlowTime > 0.0f) {
        m_fOwnSlowTime -= dt;
        if (m_fOwnSlowTime <= 0.0f) SetOwnSlowTime(0.0f);
    }
    UpdateHitSlow(dt);
    UpdateAlphaFades(dt);
    // The defence an action gave runs out with its time.
    CountDownDefense(dt);
    if (GetSlowTime() > 0.0f) SetSlowTime(GetSlowTime() - dt, 1.0f);
    if (held.flag) {
        held.flagTime -= dt;
        if (held.flagTime <= 0.0f) held.flag = false, held.flagTime = 0.0f;
    }
    // A limit of 0 means the counter is off. The limit is cleared before OnCounterLimit runs, so
    // the handler fires once and may set a new limit that survives.
    if (held.counterLimit > 0.0f) {
        held.counter += dt * GetAnimSpeed();
        if (held.counter >= held.counterLimit) {
            held.counterLimit = 0.0f;
            OnCounterLimit();
        }
    }
}

void CMoverEx::UpdateSubComboWindow() {
    // m_fSubComboTime is a point in time compared with Now(), not a countdown. Starting an entry
    // sets it to 0, so the window cannot expire while no end time is set.
    if (!m_bSubComboActive || m_fSubComboTime <= 0.0f || Now() < m_fSubComboTime) return;
    m_fSubComboValue = 0.0f;
    m_fSubComboTime = 0.0f;
    m_nSubComboCount = 0;
    // With both indices at -1 the next chain starts at entry 0 and may use either list.
    m_nSubComboIndexA = m_nSubComboIndexB = -1;
    m_bSubComboActive = 0;
    // In skill phase 3 the motion is left to play on; only the combo state is reset.
    if (GetSkillPhase() != 3) ClearMotion();
}

// The lock lives in the CGeneral singleton, so setting it through one mover affects all of them.
bool MoverExBase::IsPerformanceLocked() { return CGeneral::GetInstance().m_byPerformanceHidden != 0; }

void MoverExBase::SetPerformanceLock(bool on) { CGeneral::GetInstance().m_byPerformanceHidden = on ? 1 : 0; }

void CMoverEx::InitFunction() {
    CMover::InitFunction();
    ResetAlphaFades();
    SetTraceAccuracy(1);
    CreateEffectHandler();
    // The debug display is chosen once, at initialisation: types 2 and 3 show hit collision, 6 and
    // 7 the capsule radius.
    const int scope = VScopeVisualizer::GetScopeVisualType();
    if (scope == 2 || scope == 3) ShowHitCollision(true);
    if (scope == 6 || scope == 7) ShowCapsuleRadius(true);
}

void CMoverEx::UpdateShadow(float) {
    if (m_bInMaze && m_bInMazeKind6) {
        SetBlobShadow(IsVisible() && GetBlobShadowKey() == -1);
        EnableShadow(0);
        return;
    }
    // The blob shadow goes before the regular shadow is considered, so the two do not overlap. A
    // mover that keeps its own shadow and already casts one skips the scene check.
    SetBlobShadow(false);
    if (KeepsOwnShadow() && GetCastShadows()) return;
    CheckSceneShadow();
}

void CMoverEx::UpdateDying(float dt) {
    // Objects of kind 1 only count down their corpse time; the delayed death and the fade below do
    // not apply to them.
    if (m_byObjectKind == 1) {
        m_fCorpseTime -= dt;
        if (m_fCorpseTime <= 0.0f) OnCorpseTimeEnd();
        return;
    }
    if (m_fDeathTimer1 > 0.0f && m_byHitReactionState == 1) {
        m_fDeathTimer1 -= dt;
        m_fDeathTimer2 -= dt;
        // Whichever timer runs out first ends the delay: 0.5 and 2.0 seconds lead to the real
        // death after half a second.
        if (m_fDeathTimer1 <= 0.0f || m_fDeathTimer2 <= 0.0f) {
            m_fDeathTimer1 = m_fDeathTimer2 = 0.0f;
            m_byHitReactionState = 0;
            // ThinkFunction calls this method only under ST_DEAD, so the mover comes back here
            // only if the death below sets that status again.
            ClearStatus(ST_DEAD);
            if (IsFlying()) {
                if (IsFlyingDeathMonster())
                    RealDie(MOTION_DEATH_STAND);
                else
                    SetStatus(ST_NO_HP);
            } else {
                RealDie(m_bHitDown ? MOTION_DEATH_DOWN : MOTION_DEATH_STAND);
            }
        }
        return;
    }
    if (HasDeathDirecting()) return;
    m_fCorpseTime -= dt;
    // The corpse stays while anything still plays on it.
    if (m_fCorpseTime > 0.0f || m_byHitReactionState == 5 || m_AlphaFade.active) return;
    // A fade time of 0 means no fade, and the corpse goes straight on to the next check.
    if (m_fDieFadeTime > 0.0f && m_fDieFadeTime > m_fDieFadeElapsed) {
        // The die fade runs with the frame; the corpse goes once it is over.
        m_fDieFadeElapsed += dt;
        return;
    }
    // Actions still queued hold the corpse back. After that it is handed to the object manager by
    // id, since the mover is still inside its own think and must not be deleted here.
    if (GetActionBuffer().GetCount() != 0) return;
    if (g_pObjectMng) g_pObjectMng->AddDestoryObject(GetID());
}

void CMoverEx::SetVisible(bool visible) {
    // Hiding always goes through. Showing is refused under the hidden lock, and at zero alpha
    // unless m_bHoldShown is set.
    if (visible && (IsStatus(ST_HIDDEN_LOCK) || (m_fAlpha == 0.0f && !m_bHoldShown))) return;
    // Read before the base call changes it, because the steps below react to a real change only.
    const bool was = IsVisible();
    CMover::SetVisible(visible);
    SetEquipAlwaysUpdateAnimations(visible);
    if (was != visible && IsMyPlayer()) AppearanceJournal::Add("MyPlayer visible %u %d", GetID(), visible ? 1 : 0);
    // Equipment and effects are brought back only on the change from hidden to shown, so repeated
    // show calls do not reapply them.
    if (visible && !was) {
        SyncEquipAnimation();
        RefreshWeaponVisibility();
        ReapplyItemEffects();
        ReapplyBuffEffects();
    }
    if (g_pObjectMng) {
        // Summons are told even if the mover's own state did not change. Each goes through its own
        // SetVisible, so a summon under the hidden lock stays hidden; ids that no longer resolve
        // are skipped.
        for (const auto& [summonId, id] : m_Summons)
            if (CMoverEx* summon = g_pObjectMng->GetMoverObject(id)) summon->SetVisible(visible);
    }
    // Outside the maze, the physics controllers of other players stop stepping while hidden. The
    // local player and movers of other types are left alone.
    if (!m_bInMaze && was != visible && GetType() == TYPE_PLAYER && !IsMyPlayer()) {
        if (vHavokCharacterController* controller = GetPhysicsControl()) {
            if (visible)
                controller->StepEnable();
            else
                controller->StepDisable();
        }
    }
}

void CMoverEx::SetEquipAlwaysUpdateAnimations(bool on) {
    if (CEquipItem* equip = GetEquip()) equip->SetAlwaysUpdateAnimations(on);
}

// Narrower than SetVisible: alpha is not considered, and summons, equipment animation and the
// physics controller are not touched.
void CMoverEx::SetVisibleByStatus(bool visible) {
    if (visible && IsStatus(ST_HIDDEN_LOCK)) return;
    const bool was = IsVisible();
    CMover::SetVisible(visible);
    if (visible && !was) {
        RefreshWeaponVisibility();
        ReapplyItemEffects();
        ReapplyBuffEffects();
    }
}

void MoverExBase::SetDamageEffect(int) {
    m_uRenderFlags |= RF_DAMAGE;
    // Only the state is set, not the value, so a hit during the fall-off rises again from the
    // current strength.
    m_iDamageEffectState = 1;
}

void MoverExBase::ClearDamageEffect() {
    m_uRenderFlags &= ~static_cast<std::uint32_t>(RF_DAMAGE);
    if (IsMyPlayer()) m_uRenderFlags &= ~static_cast<std::uint32_t>(RF_MY_DAMAGE);
    m_iDamageEffectState = 0;
    m_fDamageEffectValue = 0.0f;
}

void MoverExBase::UpdateDamageEffect(float dt) {
    if (m_iDamageEffectState == 1) {
        // The rise lasts a single update, then the value falls at the same rate. A dt of 0.025
        // gives 0.2, then 0, and the next update clears the effect; a dt of 0.1 would give 0.8 and
        // is capped at 0.7.
        m_fDamageEffectValue = std::min(m_fDamageEffectValue + dt * kDamageEffectRate, kDamageEffectPeak);
        m_iDamageEffectState = 2;
    } else if (m_iDamageEffectState == 2) {
        m_fDamageEffectValue -= dt * kDamageEffectRate;
        if (m_fDamageEffectValue < 0.0f) ClearDamageEffect();
    }
}

void MoverExBase::SetEscapeDamage(float time) {
    // A negative handle means no effect is attached, so a repeated call replaces the time without
    // creating a second effect.
    if (m_iSuperArmourEffect < 0)
        m_iSuperArmourEffect = CreateLinkEffect("FXs/Common/Eff_Buff_SuperArmour_01", "Fx_Top", 1, 7);
    m_fEscapeDamageTime = time;
}

void MoverExBase::SetSingleImmunity(int kind, float seconds) {
    // The old immunity goes first, so a zero, negative or non-finite duration amounts to clearing
    // it. An infinite time would never run down.
    SetReactionImmunity(0);
    m_fSingleImmunityTime = 0.0f;
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    SetReactionImmunity(kind);
    m_fSingleImmunityTime = seconds;
}

void MoverExBase::ClearEscapeDamage() {
    if (m_iSuperArmourEffect >= 0) RemoveLinkEffect(m_iSuperArmourEffect);
    // The handle returns to -1, otherwise the next SetEscapeDamage would take the effect for still
    // attached.
    m_iSuperArmourEffect = -1;
    m_fEscapeDamageTime = 0.0f;
}

void MoverExBase::SetEventObject(float time, std::uint32_t eventObjectId, bool start) {
    // Invalid input leaves a running interaction as it is.
    if (time <= 0.0f || eventObjectId == 0) return;
    m_fEventObjectTime = time;
    m_uEventObjectId = eventObjectId;
    // State 0 reports the start; _ReleaseEventObject later reports 1 for an end or 2 for a cancel.
    OnEventObjectInteraction(eventObjectId, 0);
    if (start) SetMotion(MOTION_INTERACT_START, true, 1);
}

void MoverExBase::OnEventObjectInteraction(std::uint32_t eventObjectId, int state) {
    InterActionManager::GetInstance().OnMoverInteraction(eventObjectId, state);
}

void MoverExBase::EndEventObject() { _ReleaseEventObject(1); }

void MoverExBase::CancelEventObject() { _ReleaseEventObject(2); }

void MoverExBase::_ReleaseEventObject(int state) {
    if (m_uEventObjectId == 0) return;
    // The id is copied and cleared before the report, so a handler that releases again finds 0 and
    // returns at once.
    const std::uint32_t id = m_uEventObjectId;
    m_uEventObjectId = 0;
    m_fEventObjectTime = 0.0f;
    OnEventObjectInteraction(id, state);
    // The end motion follows only the interaction's own start or loop, so a motion that has taken
    // over meanwhile is not interrupted.
    if (GetCurMotion() == MOTION_INTERACT_START || GetCurMotion() == MOTION_INTERACT_LOOP)
        SetMotion(MOTION_INTERACT_END, true, 1);
}

void CMoverEx::UpdateLocationSnapshot(float) {
    if (HasLocationFlag(FLAG_POSITIONED) && !KeepsLandedPosition()) {
        const hkvVec3 position = GetPosition();
        const std::uint16_t world = GameWorldManager::GetInstance().GetCurrentWorldId();
        if (std::find(std::begin(kUnprobedWorlds), std::end(kUnprobedWorlds), world) != std::end(kUnprobedWorlds)) {
            SetLandedPos(position);
        } else {
            // FindGround takes its start point and returns the ground in the same variable.
            // Starting 10 units higher still finds a floor the mover has sunk slightly into.
            hkvVec3 ground(position.x, position.y, position.z + kLandProbeLift);
            if (FindGround(ground, kLandProbeRange))
                SetLandedPos(std::fabs(ground.z - position.z) <= kLandTolerance ? position : ground);
        }
    }
    UpdateLocation();
}

void CMoverEx::UpdateSkillCharge(float dt) {
    if (GetCurSkillRow() == 0 || IsStatus(ST_PAUSED)) return;
    SkillState& skill = m_Skill;
    // nextStepTime is a point in time and counts only while no hold time is set. It is zeroed
    // first, so the step fires once; unless the motion is cleared here, the charge and hold timers
    // below still run.
    if (skill.holdTime == 0.0f && skill.nextStepTime > 0.0f && Now() >= skill.nextStepTime) {
        skill.nextStepTime = 0.0f;
        if (IsStatus(ST_ACTION) || !IsLocalControl()) {
            ClearMotion();
            return;
        }
    }
    const int phase = GetSkillPhase();
    if (skill.type == 2 || skill.type == 5 || skill.type == 8) {
        // A charge runs down its step time; the charged total grows with it.
        if (m_fChargeTime > 0.0f) {
            m_fChargeTime -= dt;
            m_fChargedTotal += dt;
            if (m_fChargeTime <= 0.0f) {
                // Type 2 goes on to its next charge step when the time runs out, types 5 and 8 end
                // the charge. None of the three reaches the hold timer further down.
                if (skill.type == 2)
                    NextSkillChargeStep();
                else
                    EndSkillCharge(false);
            }
        }
        return;
    }
    // The hold runs only in phases 1 and 2. A skill with the stance flag ends by resetting its
    // stance, others by clearing the motion.
    if ((phase == 1 || phase == 2) && skill.actionKind != 8 && skill.holdTime > 0.0f) {
        skill.holdTime -= dt;
        if (skill.holdTime <= 0.0f) {
            skill.holdTime = 0.0f;
            if (GetStanceFlag())
                SetStanceState(0);
            else
                ClearMotion();
        }
    }
}

void CMoverEx::UpdateFallCheck(float dt) {
    if (!m_bFallReported && !HasLocationFlag(FLAG_SUSPENDED)) {
        const hkvVec3 position = GetPosition();
        // A zero position means that no sample was taken yet, so the first call only records where
        // the mover is.
        if (m_vFallTestPos.isZero()) {
            m_vFallTestPos = position;
            m_fFallTimer = 0.0f;
        } else if (m_fFallTimer > kFallTestInterval) {
            // One test without a drop of more than 100 units resets the count, so only an unbroken
            // fall adds up.
            m_iFallCount = m_vFallTestPos.z - position.z > kFallDropPerTest ? m_iFallCount + 1 : 0;
            // The 21st failing test in a row reports, and only below height 0. By then the mover
            // has dropped more than 2100 units.
            if (m_iFallCount > kFallTestsBeforeReport && position.z < 0.0f) {
                // A latch: after one report the sampling stops for this mover.
                m_bFallReported = true;
                CDebugLog::ShowLog(1, "CheckLandZPos Name:%s, MapID:%d, IsMYPlayer:%d, UID : %d, Droping Occur Z: %f, Type :%d",
                                  GetName(), 0, IsMyPlayer() ? 1 : 0, static_cast<int>(GetID()), position.z,
                                  static_cast<int>(GetType()));
            }
            m_vFallTestPos = position;
            m_fFallTimer = 0.0f;
        }
    }
    m_fFallTimer += dt;
}

void CMoverEx::UpdateStealth(float dt) {
    if (!IsStatus(ST_STEALTH)) return;
    // Kind 0 ends by time, at the pace of the animation speed, and kind 1 by remaining health.
    // Other kinds are not ended here.
    if (m_iStealthKind == 0) {
        m_fStealthTime -= dt * GetAnimSpeed();
        if (m_fStealthTime > 0.0f) return;
    } else {
        // A maximum of 0 or less has no share to compare.
        if (m_iStealthKind != 1 || GetMaxHp() <= 0) return;
        // Widened to 64 bits before the multiplication, since 32 bits would overflow above about
        // 2.1 million health. 300 of 1200 gives 250, and a threshold of 250 ends the stealth
        // because only a higher share keeps it.
        const long long perMille = static_cast<long long>(GetHp()) * 1000 / GetMaxHp();
        if (perMille > m_iStealthThreshold) return;
    }
    SetStealth(0, 0, 0, 0);
    LeaveStealth();
}

// ---- Collect interactions ------------------------------------------------------

void CMoverEx::StartInteraction(float seconds, const VEventObject* eventObject, std::uint8_t motion) {
    if (seconds <= 0.0f || !eventObject) return;
    // A motion of 0 starts the interaction without playing its start motion.
    SetEventObject(seconds, static_cast<std::uint32_t>(eventObject->GetID()), motion != 0);
}

void CMoverEx::EndInteraction(int send) {
    (void)send;  // only the local player talks to the server about it
    // Ending is reported as a cancel, and nothing happens if no event object is held.
    CancelEventObject();
}
