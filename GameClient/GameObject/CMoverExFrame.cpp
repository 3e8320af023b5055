// The mover's per-frame update: the pre-think and think steps in their order,
// the skill hold and charge timers, the fall check and the stealth timer.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/GameWorldManager.h"

namespace {

// The fall count must exceed 20, so the 21st falling test in a row is the first that can report.
constexpr float kFallTestInterval = 1.0f;
constexpr float kFallDropPerTest = 100.0f;
constexpr int kFallTestsBeforeReport = 20;
// Worlds whose floor the ground probe does not see: the landed position is
// the mover's own.
constexpr std::uint16_t kUnprobedWorlds[] = {21181, 21182};
// The probe starts 10 above the mover, so a floor level with its feet or slightly over them is
// still below the start point.
constexpr float kLandProbeLift = 10.0f;
constexpr float kLandProbeRange = 7000.0f;
constexpr float kLandTolerance = 10.0f;

}  // namespace

// Push state and upper body advance by frame time scaled with the animation speed; the other steps
// that take a time get the plain frame time.
void CMoverEx::PreThinkFunction() {
    const float dt = FrameTime();
    OnFrameStep("base");
    CMover::PreThinkFunction();
    OnFrameStep("location snapshot");
    UpdateLocationSnapshot(dt);
    OnFrameStep("spawn invincibility");
    if (m_fSpawnInvincible > 0.0f) {
        m_fSpawnInvincible -= dt;
        if (m_fSpawnInvincible <= 0.0f) m_fSpawnInvincible = 0.0f;
    }
    OnFrameStep("linked mover");
    UpdateLinkedMover(dt);
    OnFrameStep("push state");
    UpdatePushState(dt * GetAnimSpeed());
    OnFrameStep("upper body");
    UpdateUpperBodyTimer(dt * GetAnimSpeed());
    OnFrameStep("movement");
    if (CheckMoveTick()) {
        MoveTick();
    } else if (!IsStatus(ST_DEAD) && IsActionKind3To5(GetCurMotion())) {
        // Reached when no move tick is due but a living mover is still in a motion of action kind
        // 3 to 5. Non-players in a maze go back to standing, the rest to their next motion.
        if (m_bInMaze && !IsPlayerClass())
            SetMotion(MOTION_STAND, true, 1);
        else
            SetMotion(GetNextMotion(), true, 1);
    }
    if (GetCurSkillRow() != 0) UpdateMoveSkillMotion();
    OnFrameStep("motion state");
    UpdateMotionState();
    OnFrameStep("skill charge");
    UpdateSkillCharge(dt);
    OnFrameStep("hit shake");
    UpdateHitShake(false);
    OnFrameStep("screen markers");
    UpdateScreenMarkers();
    OnFrameStep("following summons");
    UpdateFollowingSummons();
    OnFrameStep("fall check");
    UpdateFallCheck(dt);
}

void CMoverEx::ThinkFunction() {
    const float dt = FrameTime();
    OnFrameStep("base");
    CMover::ThinkFunction();
    if (!m_bPerformanceLock) {
        OnFrameStep("idle");
        CheckIdleTime();
    }
    OnFrameStep("action queue");
    // Takes the unscaled frame time, because the queue applies the animation playback rate itself.
    ProcessActionBuffer(dt);
    OnFrameStep("timers");
    if (GetSlowTime() > 0.0f) SetSlowTime(GetSlowTime() - dt, 1.0f);
    UpdateFrameTimers(dt);
    OnFrameStep("dying");
    if (IsStatus(ST_DEAD)) UpdateDying(dt);
    OnFrameStep("stealth");
    UpdateStealth(dt);
    OnFrameStep("effects");
    UpdateEffects(dt);
    OnFrameStep("buffs");
    UpdateBuffs(dt);
    OnFrameStep("turn");
    UpdateTurn(dt);
    OnFrameStep("event objects");
    UpdateEventObjectCollision();
    OnFrameStep("shadow");
    if (!IsStatus(ST_DEAD | ST_NO_HP)) UpdateShadow(dt);
}

// When the mover is not positioned or the probe finds no ground, the landed position keeps its
// last value; UpdateLocation runs in every case.
void CMoverEx::UpdateLocationSnapshot(float) {
    if (HasLocationFlag(FLAG_POSITIONED)) {
        const hkvVec3 position = GetPosition();
        const std::uint16_t world = GameWorldManager::GetInstance().GetCurrentWorldId();
        if (std::find(std::begin(kUnprobedWorlds), std::end(kUnprobedWorlds), world) != std::end(kUnprobedWorlds)) {
            SetLandedPos(position);
        } else {
            hkvVec3 ground(position.x, position.y, position.z + kLandProbeLift);
            // Small height differences keep the mover's own position. With the mover at z 500,
            // ground at 495 gives the mover's position, while ground at 300 gives the ground
            // point.
            if (FindGround(ground, kLandProbeRange))
                SetLandedPos(std::fabs(ground.z - position.z) <= kLandTolerance ? position : ground);
        }
    }
    UpdateLocation();
}

void CMoverEx::UpdateSkillCharge(float dt) {
    if (GetCurSkillRow() == 0 || IsStatus(ST_PAUSED)) return;
    SkillState& skill = m_Skill;
    // nextStepTime is a point in time compared with Now(), whereas holdTime is a remainder that dt
    // runs down. The step waits until holdTime is exactly 0, and is zeroed first so that it fires
    // once.
    if (skill.holdTime == 0.0f && skill.nextStepTime > 0.0f && Now() >= skill.nextStepTime) {
        skill.nextStepTime = 0.0f;
        // A locally controlled mover outside ST_ACTION uses up the step time without having its
        // motion cleared.
        if (IsStatus(ST_ACTION) || !IsLocalControl()) {
            ClearMotion();
            return;
        }
    }
    const int phase = GetSkillPhase();
    // The hold runs down only in phases 1 and 2. For skill types 2, 5 and 8 and for action kind 8
    // holdTime stays as it is, so it does not end the motion here.
    if (skill.type != 2 && skill.type != 5 && skill.type != 8 && (phase == 1 || phase == 2) &&
        skill.actionKind != 8 && skill.holdTime > 0.0f) {
        skill.holdTime -= dt;
        if (skill.holdTime <= 0.0f) {
            skill.holdTime = 0.0f;
            ClearMotion();
        }
    }
}

void CMoverEx::UpdateFallCheck(float dt) {
    if (!m_bFallReported && !HasLocationFlag(FLAG_SUSPENDED)) {
        const hkvVec3 position = GetPosition();
        // A zero vector means no reference position yet, so the first pass only records one and
        // restarts the timer.
        if (m_vFallTestPos.isZero()) {
            m_vFallTestPos = position;
            m_fFallTimer = 0.0f;
        } else if (m_fFallTimer > kFallTestInterval) {
            // Only consecutive falling tests add up: a drop from 50 to -60 is 110 and counts,
            // while a drop of 80 sets the count back to 0.
            m_iFallCount = m_vFallTestPos.z - position.z > kFallDropPerTest ? m_iFallCount + 1 : 0;
            if (m_iFallCount > kFallTestsBeforeReport && position.z < 0.0f) {
                // While this flag is set no further tests run, which keeps the log to one entry
                // per fall.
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

// Stealth ends in one of two ways: its timer runs out or, for kind 1 without a running timer,
// health falls to the threshold.
void CMoverEx::UpdateStealth(float dt) {
    if (!IsStatus(ST_STEALTH)) return;
    if (m_fStealthTime > 0.0f) {
        m_fStealthTime -= dt * GetAnimSpeed();
        if (m_fStealthTime <= 0.0f) {
            m_fStealthTime = 0.0f;
            ClearStatus(ST_STEALTH);
            LeaveStealth();
        }
        // While the timer governs, health is not looked at, not even in the frame in which the
        // time runs out.
        return;
    }
    // A maximum of 0 or less has no share to compare.
    if (m_iStealthKind != 1 || GetMaxHp() <= 0) return;
    // Widened before multiplying so that large health values do not overflow. The division rounds
    // down: 1501 of 6000 gives 250, which still ends stealth at a threshold of 250.
    const long long perMille = static_cast<long long>(GetHp()) * 1000 / GetMaxHp();
    if (perMille <= m_iStealthThreshold) {
        ClearStatus(ST_STEALTH);
        LeaveStealth();
    }
}
