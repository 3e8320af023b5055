// The mover's movement: the per-frame walk towards the move target and along
// the waypoints, the move motion and speed, turning, the vertical motion of
// jumps and falls, ground placement, the hit shake and the state tests.
#include <cmath>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"

namespace {

constexpr float kStuckCheckInterval = 1.4f;
// Tested on each axis by itself, so the arrival zone is a square: an offset of (2.9, 2.9) counts
// as arrived although the straight distance is about 4.1.
constexpr float kArrivalDistance = 3.0f;
constexpr float kWaypointTurnDistance = 30.0f;
// Used as a constant descent speed once a jump curve has run out. The ballistic formula in
// UpdateJumpLine takes m_fGravity instead.
constexpr float kGravity = 1960.0f;

}  // namespace

float MoverExBase::Now() {
    return EngineClock::Now();
}

// Without a timer the frame lasts 0 seconds, so timers and steps scaled by it stand still.
float MoverExBase::FrameTime() {
    IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTimeDifference() : 0.0f;
}

// The probe works on a copy, so the caller's position changes only when ground is found. Callers
// rely on this to keep their old height after a failure.
bool MoverExBase::FindGround(hkvVec3& position, float range) {
    hkvVec3 probe = position;
    if (!GameWorldManager::GetInstance().SnapToGround(probe, range)) return false;
    position = probe;
    return true;
}

// The id 0xFFFFFFFF means no target. On failure out is left unwritten, so a caller must supply its
// own fallback.
bool MoverExBase::GetTargetObjectPosition(hkvVec3& out) const {
    if (!g_pObjectMng || GetTargetId() == 0xFFFFFFFFu) return false;
    const CMoverEx* target = g_pObjectMng->GetMoverObject(GetTargetId());
    if (!target) return false;
    out = target->GetPosition();
    return true;
}

// Returns true while the walk goes on, including frames spent paused, and false when there is
// nothing to walk. UpdateMoveMotion goes first because it decides whether the current motion may
// travel at all. After that come the pause, the end request, the stuck check, arrival, the next
// waypoint and finally this frame's step.
bool MoverExBase::MoveTick() {
    if (!UpdateMoveMotion()) return false;
    const float dt = FrameTime();
    if (m_fMovePause > 0.0f) {
        m_fMovePause -= dt;
        return true;
    }
    if (m_bEndRequest) {
        ClearMotion();
        return false;
    }
    const bool me = IsMyPlayer();
    const bool entered = IsWorldEnteredNotType6();
    hkvVec3 position = GetPosition();

    // Movers that are not locally played are checked for being stuck. ExpectedPosition advances by
    // the stored speed each frame and is compared with the real position at every interval. The
    // move vector points from the target back towards the mover, hence the negation.
    if (!me && GetType() != 3 && !entered) {
        hkvVec2 direction = -GetMoveVector();
        direction.normalizeIfNotZero();
        ExpectedPosition().x += direction.x * GetStoredMoveSpeed() * dt;
        ExpectedPosition().y += direction.y * GetStoredMoveSpeed() * dt;
        m_fStuckTimer += dt;
        if (m_fStuckTimer >= kStuckCheckInterval) {
            m_fStuckTimer = 0.0f;
            if (HasLastCheckPosition()) {
                const float dx = position.x - LastCheckPosition().x;
                const float dy = position.y - LastCheckPosition().y;
                // Squared distance: the mover counts as stuck when it covered less than 3 units
                // since the last check.
                if (dx * dx + dy * dy < 9.0f) {
                    const float limit = IsDashing() ? 600.0f : (IsPlayerClass() ? 3.0f : 300.0f);
                    if (position.getDistanceToXY(ExpectedPosition()) > limit) {
                        const float range = m_bInMazeKind6 ? 200.0f : 7000.0f;
                        // The probe starts half the range above the mover's current height, at the
                        // target's x and y. If ground is found there, the mover is placed straight
                        // on its move target.
                        hkvVec3 ground(GetMoveTarget().x, GetMoveTarget().y, position.z + range * 0.5f);
                        if (FindGround(ground, range)) {
                            MoveingValueClear();
                            SetPosition_ForLua(ground);
                            position = ground;
                            HasLastCheckPosition() = false;
                        }
                    }
                    if (IsPlayerClass() && ++m_iStuckCount >= m_iStuckLimit) {
                        m_iStuckCount = 0;
                        SetMotion(MOTION_STAND, true, 1);
                    }
                }
            }
            LastCheckPosition() = position;
            HasLastCheckPosition() = true;
        }
    }

    // Standing on the target gives no direction; the facing is kept.
    if (!me && !entered && HasMoveTarget() &&
        (GetMoveTarget().x != position.x || GetMoveTarget().y != position.y))
        ApplyYaw(GetYawFromVector(GetMoveTarget().x - position.x, GetMoveTarget().y - position.y), 2);

    const int motion = GetCurMotion();
    float speed = CalcMoveSpeed();
    // A jump travels at the plug-in's horizontal jump speed (the mover's own
    // GetJumpSpeed is the rising speed).
    if (IsJumpMotion(motion)) speed = CMover::GetJumpSpeed();
    // At speed 0 the step below becomes zero, but arrival and waypoints are still handled while
    // these end motions play.
    if (motion == MOTION_DASH_JUMP_END || motion == MOTION_RUN_END) speed = 0.0f;

    const hkvVec2 offset(position.x - GetMoveTarget().x, position.y - GetMoveTarget().y);
    const hkvVec2& moveVector = GetMoveVector();
    // Arrival is either being inside the small square or having passed the target on both axes.
    // With a move vector of (100, 0), an overshoot of 4 gives the offset (-4, 0) and the products
    // -400 and 0, so it counts as reached even though 4 lies outside the square.
    if ((std::fabs(offset.x) < kArrivalDistance && std::fabs(offset.y) < kArrivalDistance) ||
        (offset.x * moveVector.x <= 0.0f && offset.y * moveVector.y <= 0.0f)) {
        // Only a grounded mover is put exactly on the target. One in the air just loses the
        // target, so its height stays with the vertical motion. If the ground probe fails, x and y
        // still go to the target and the old height is kept.
        if (HasMoveTarget() && !IsFlying() && !IsAirborneMotion(motion)) {
            hkvVec3 arrival(GetMoveTarget().x, GetMoveTarget().y, position.z + GetHeightOffset());
            if (!FindGround(arrival, GetHeightOffset() * 2.0f)) arrival.z = position.z;
            SetPosition_ForLua(arrival);
            position = arrival;
        }
        ClearMoveTarget();
        // A final yaw of 0 stands for none, so the facing from the walk is then kept.
        if (!entered && m_fFinalYaw != 0.0f) ApplyYaw(m_fFinalYaw, 2);
    }

    if (!HasMoveTarget()) {
        hkvVec2 next;
        if (PopWaypoint(next)) {
            SetMovePosition(next.x, next.y);
            // HasWaypoints is asked after the pop, so false means this was the last point. The
            // mover turns at once for the last point or for one more than 30 units away on either
            // axis. An intermediate point 10 units away leaves the facing alone.
            if ((!HasWaypoints() || std::fabs(next.x - position.x) > kWaypointTurnDistance ||
                 std::fabs(next.y - position.y) > kWaypointTurnDistance) &&
                motion != MOTION_GAZE)
                SetDirectionTo(next.x, next.y);
            OnWaypointTaken();
        } else {
            // The route is finished. Upper-body actions, jumps and the dash range keep their
            // motion, because clearing it here would cut them off halfway.
            if (!IsUpperBodyAction() && !IsJumpMotion(motion) &&
                (motion < MOTION_DASH_START || motion > MOTION_DASH_END))
                ClearMotion();
            StopMoving();
            // A locally controlled mover keeps its facing; others turn to their target object when
            // they stop.
            if (IsLocalControl()) return false;
            hkvVec3 target;
            if (GetTargetObjectPosition(target)) SetDirectionTo(target.x, target.y);
            return false;
        }
    }

    hkvVec2 toTarget(GetMoveTarget().x - position.x, GetMoveTarget().y - position.y);
    const float length = toTarget.getLength();
    // A zero length would make the division below produce invalid numbers, so such a frame adds no
    // step.
    if (length < 1e-6f || !std::isfinite(length)) return true;
    hkvVec2 step = toTarget * (speed * dt / length);
    // Clamping each axis keeps a long frame from overshooting: at speed 700 and 0.1 seconds the
    // step is 70, but with 50 left to go it becomes 50.
    if (std::fabs(step.x) > std::fabs(toTarget.x)) step.x = toTarget.x;
    if (std::fabs(step.y) > std::fabs(toTarget.y)) step.y = toTarget.y;
    IncMotionDeltaWorldSpace(hkvVec3(step.x, step.y, 0.0f));
    return true;
}

void MoverExBase::SetDirectionTo(float x, float y) {
    const hkvVec3 position = GetPosition();
    ApplyYaw(GetYawFromVector(x - position.x, y - position.y), 1);
}

// Tells MoveTick whether the current motion allows travel, and switches between walk, run and gaze
// motions when the direction or status changes.
bool MoverExBase::UpdateMoveMotion() {
    const int motion = GetCurMotion();
    const bool moving = HasMoveTarget() || IsMoving();
    if (IsMoveMotion(motion) && m_iUpperActionCtrl < 0) {
        if (!moving) return false;
        SetMoving(true);
        const int wanted = CalcMoveDirType();
        // MOTION_GAZE serves several directions, so comparing motions alone would miss a change
        // from one to another. CalcMoveDirType has to run first, since it stores the new direction
        // type compared here.
        if (wanted != motion || GetMoveDirType() != m_byMoveDirAtStart) {
            SetMotion(wanted, true, 1);
            SetStoredMoveSpeed(CalcMoveSpeed());
            EndEventObject();
        }
        return true;
    }
    if (IsJumpMotion(motion) && m_iUpperActionCtrl < 0) {
        if (!moving) return false;
        SetMoving(true);
        return true;
    }
    if (IsLandingMotion(motion)) {
        if (IsMoving()) StopMoving();
        return false;
    }
    if (IsUpperBodyAction()) return false;
    if (motion == MOTION_DASH_START || motion == MOTION_DASH_LOOP) {
        SetMoving(true);
        SetStoredMoveSpeed(CalcMoveSpeed());
        return true;
    }
    // Other motions do not travel. A pending end request still returns true so that MoveTick can
    // get to the point where it clears the motion.
    return m_bEndRequest;
}

// Picks the motion for travelling and, when strafing around a target, also stores the direction
// type as a side effect. CalcMoveSpeed reads that type later, so this call must precede the speed
// calculation.
int MoverExBase::CalcMoveDirType() {
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const int motion = GetCurMotion();
    if (!m_bStrafe) {
        if (IsUpperBodyAction() && motion < 48) return motion;
        // Walking needs both the missing run status and an existing walk animation for the stance;
        // otherwise the mover runs.
        return !IsStatus(ST_RUN) && anim.GetAnimIndex(MOTION_WALK, 0, m_byBattleStance) >= 0 ? MOTION_WALK : MOTION_RUN;
    }
    hkvVec3 target;
    if (!GetTargetObjectPosition(target) || anim.GetAnimIndex(MOTION_GAZE, 2, m_byBattleStance) < 0) return MOTION_RUN;
    const hkvVec3 position = GetPosition();
    // The angle between the direction of travel and the direction to the target, where 0 means
    // moving straight at it.
    const float d = WrapAngle(GetYawFromVector(GetMoveTarget().x - position.x, GetMoveTarget().y - position.y) -
                              GetYawFromVector(target.x - position.x, target.y - position.y));
    int kind;
    if (anim.GetAnimIndex(MOTION_GAZE, 0, m_byBattleStance) >= 0)
        kind = std::fabs(d) > 150.0f ? 3 : d < -30.0f ? 2 : d > 30.0f ? 1 : 0;
    else
        kind = d < 0.0f ? 2 : 1;
    SetMoveDirType(kind);
    return MOTION_GAZE;
}

// The first matching case wins: an upper-body skill, the fast status, a dash, a forced speed, then
// run or walk. The earlier cases return fixed values that ignore the percentage and the stat
// bonus.
float MoverExBase::CalcMoveSpeed() const {
    if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0) {
        const VAnimationInfo* desc = GetAnimEntity().GetActionDesc(m_iCurAnimKey);
        if (desc && desc->upperBody) return m_fSkillMoveSpeed;
    }
    if (IsStatus(ST_FAST)) return 2000.0f;
    if (IsDashing()) return 700.0f;
    // A forced speed counts only while moving and while the speed percentage is exactly 100, so
    // any slow or haste on the percentage brings back the normal calculation.
    const bool forced = IsMoving() && GetForcedSpeed() > 0.0f && GetMoveSpeedPercent() == 100;
    float speed;
    if (forced) {
        speed = GetForcedSpeed();
        if (IsStatus(ST_RUN)) return speed;
    } else if (IsStatus(ST_RUN)) {
        speed = m_fRunSpeed * GetMoveSpeedPercent() * 0.01f;
        // Type 3 is travel away from the target. A run speed of 400 at 50 percent gives 200, and
        // this factor makes it 120.
        if (GetMoveDirType() == 3) speed *= 0.6f;
    } else {
        speed = m_fWalkSpeed * GetMoveSpeedPercent() * 0.01f;
    }
    const int stat = m_bInMaze && !m_bInMazeKind6 ? 150 : 149;
    // The stat is a percentage on top of the speed: a stat of 25 turns 120 into 150.
    return speed + speed * GetStatValue(stat) * 0.01f;
}

// Mode 1 turns at once, mode 3 only stores the wanted yaw, and other modes turn at once only if
// m_bTurnImmediately is set. A stored yaw is approached later by UpdateTurn.
void MoverExBase::ApplyYaw(float yaw, int mode) {
    m_fTargetYaw = yaw;
    if (mode == 1 || (m_bTurnImmediately && mode != 3)) SetYaw(yaw);
}

void MoverExBase::SetYaw(float yaw) {
    const hkvVec3& o = GetOrientation();
    SetOrientation(yaw, o.y, o.z);
}

// Yaw 0 points along negative y and yaw 90 along positive x.
hkvVec3 MoverExBase::TransformDirectionByYaw() const {
    const float r = hkvMath::Deg2Rad(GetYaw());
    return {std::sin(r), -std::cos(r), 0.0f};
}

hkvVec3 MoverExBase::GetTargetYawVector() const {
    const float r = hkvMath::Deg2Rad(m_fTargetYaw);
    return {std::sin(r), -std::cos(r), 0.0f};
}

// Brings an angle into the range above -180 up to and including 180: 190 becomes -170 and -180
// becomes 180. Infinite or invalid input gives 0, so it cannot spread into the orientation.
float MoverExBase::WrapAngle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle <= -180.0f) angle += 360.0f;
    return angle;
}

// Turns along the shorter way and lands exactly on the goal in the last step. From 170 towards
// -170 with a step of 5 the difference is 20, so the result is 175 and not 165.
float MoverExBase::RotateAngleTowards(float from, float to, float step) {
    const float d = WrapAngle(to - from);
    if (std::fabs(d) <= step) return WrapAngle(to);
    return WrapAngle(from + (d > 0.0f ? step : -step));
}

// Blends along the shorter arc: from 350 to 10 at t 0.5 the difference -340 becomes 20, and the
// result 360 wraps to 0. t is not clamped, and -180 stays as it is, unlike in WrapAngle.
float MoverExBase::LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    float angle = std::fmod(from + delta * t, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

void MoverExBase::_TurnBy(float dt) {
    SetYaw(RotateAngleTowards(GetYaw(), m_fTargetYaw, dt * GetTurnSpeed() * m_fTurnFactor1 * m_fTurnFactor2));
}

bool MoverExBase::TurnToTarget(float dt) {
    if (!m_bTurnToTarget) return false;
    // The bool argument selects the other overload, so this is no recursion.
    TurnToTarget(false);
    hkvVec3 target;
    if (!GetTargetObjectPosition(target)) return false;
    const hkvVec3 position = GetPosition();
    m_fTargetYaw = GetYawFromVector(target.x - position.x, target.y - position.y);
    _TurnBy(dt);
    return true;
}

// Turns the mover step by step towards m_fTargetYaw. Spinning and a requested turn to the target
// take the whole frame; otherwise the wanted yaw is refreshed from the target object and a turn
// starts only when the difference is large enough.
void MoverExBase::UpdateTurn(float dt) {
    ExpireEventWindow();
    if (m_bTurnImmediately || IsStatus(ST_DEAD | ST_PAUSED) || !m_bTurningEnabled) return;
    if (!IsPlayerClass() && m_fSpinTime > 0.0f) {
        m_fSpinTime -= dt;
        m_fTargetYaw = WrapAngle(m_fTargetYaw + dt * m_fSpinSpeed);
        SetYaw(m_fTargetYaw);
        return;
    }
    if (TurnToTarget(dt)) return;
    const int motion = GetCurMotion();
    m_bRotateWhileGaze = false;
    hkvVec3 target;
    if (GetTargetObjectPosition(target)) {
        // During a skill the facing is held unless the skill allows free turning.
        if (GetCurSkillRow() != 0 && !m_bSkillFreeTurn) {
            TurnToTarget(false);
            ApplyYaw(m_fTargetYaw, 2);
            return;
        }
        if (IsStatus(ST_TURN_LOCK | ST_ACTION)) return;
        if (motion == MOTION_GAZE) {
            m_bRotateWhileGaze = true;
            TurnToTarget(true);
        } else if ((motion == MOTION_TURN_R || motion == MOTION_TURN_L) && !m_bTurnMotionStarted) {
            TurnToTarget(false);
        } else if (motion == MOTION_STAND) {
            if (m_iPoseKind == 2 || m_iPoseKind == 4) return;
            const hkvVec3 position = GetPosition();
            m_fTargetYaw = GetYawFromVector(target.x - position.x, target.y - position.y);
        }
    }
    const float d = WrapAngle(m_fTargetYaw - GetYaw());
    if (std::fabs(d) < 1.0f) return;
    // Being back in the stand motion while still marked as turning means the turn animation has
    // ended. The next turn then waits a second, unless the difference exceeds 90 degrees.
    if (m_bTurning && m_bHasTurnAnim && motion == MOTION_STAND) {
        m_bTurning = false;
        m_fTurnDelay = 1.0f;
        m_fTurnFactor2 = 1.0f;
    }
    if (std::fabs(d) > 90.0f) m_fTurnDelay = 0.0f;
    if (m_fTurnDelay > 0.0f) {
        m_fTurnDelay -= dt;
        return;
    }
    if (IsMoving() && HasMoveTarget()) return;
    // Differences up to 45 degrees do not start a turn, but a turn already running continues below
    // that until less than 1 degree is left.
    if (std::fabs(d) > 45.0f && !m_bTurning) {
        if (m_bHasTurnAnim) {
            // The variant is raised only around the SetMotion call and reset straight after, so
            // later motions do not inherit it.
            if (std::fabs(d) > 90.0f && m_bHasBigTurnAnim) m_byTurnVariant = 1;
            if (motion == MOTION_STAND) SetMotion(d > 0.0f ? MOTION_TURN_R : MOTION_TURN_L, true, 1);
            m_byTurnVariant = 0;
        }
        m_bTurning = true;
    }
    if (m_bTurning) {
        // Read again because SetMotion above may have replaced the motion held in the local
        // variable.
        const int now = GetCurMotion();
        if (!m_bHasTurnAnim || now == MOTION_TURN_R || now == MOTION_TURN_L) _TurnBy(dt);
        else if (m_bRotateWhileGaze) _TurnBy(dt);
    }
}

// Restarts the arc from zero time and height. It also clears the accumulated air height, which
// SetJumpVelocity therefore saves and puts back.
void MoverExBase::StartVertical(float speed, bool useCurve) {
    m_fVerticalSpeed = speed;
    m_fElapsed = 0.0f;
    m_fPrevHeight = 0.0f;
    m_fAccumHeight = 0.0f;
    m_bVerticalActive = true;
    m_bUseCurve = useCurve;
    m_bCurveOff = false;
    SetOnGround(false);
}

float MoverExBase::EvaluateJumpLine(const std::vector<VAnimationSet::CurvePoint>& curve, float t) {
    return EvaluateJumpCurve(curve, t);
}

// Works out this frame's height change from a jump curve or the ballistic formula, applies it and
// looks for ground while descending. Both sources give a height above the start of the arc, so the
// change is the difference from m_fPrevHeight.
void MoverExBase::UpdateJumpLine() {
    if (m_bVerticalFrozen || IsCarried()) return;
    float dt = FrameTime();
    if (m_fPreDelay > 0.0f) {
        if (m_fPreDelay >= dt) {
            m_fPreDelay -= dt;
            dt = 0.0f;
        } else {
            // Only the part of the frame after the delay counts: a delay of 0.03 in a frame of
            // 0.05 leaves 0.02 of movement.
            dt -= m_fPreDelay;
            m_fPreDelay = 0.0f;
        }
    }
    dt *= GetAnimSpeed();
    m_fElapsed += dt;
    float delta;
    const std::vector<VAnimationSet::CurvePoint>* curve =
        m_bVerticalActive && !m_bCurveOff && m_bUseCurve ? FindJumpLine() : nullptr;
    if (curve && !curve->empty()) {
        const float h = EvaluateJumpLine(*curve, m_fElapsed);
        // A height of zero or less means the curve is over, and the mover drops at constant speed:
        // 0.01 seconds gives -19.6.
        if (h <= 0.0f) {
            delta = -kGravity * dt;
        } else {
            delta = h - m_fPrevHeight;
            m_fPrevHeight = h;
        }
    } else {
        if (m_fVerticalSpeed >= 0.0f) {
            // With a start speed of 980 and a gravity of 1960, the height after 0.5 seconds is 490
            // - 245 = 245, the top of the arc.
            const float h = m_fVerticalSpeed * m_fElapsed - 0.5f * m_fGravity * m_fElapsed * m_fElapsed;
            delta = h - m_fPrevHeight;
            m_fPrevHeight = h;
        } else {
            delta = m_fVerticalSpeed * dt;
            m_fPrevHeight += delta;
        }
        // On the first frame without a rise the hang time becomes a delay, which holds the mover
        // at the top. Clearing it makes this happen once.
        if (delta <= 0.0f && m_fHangTime > 0.0f) {
            m_fPreDelay = m_fHangTime;
            m_fHangTime = 0.0f;
        }
    }
    hkvVec3 position = GetPosition();
    const float oldZ = position.z;
    position.z += delta;
    if (delta < 0.0f) {
        // The probe starts from the height before the drop, so a fast fall cannot skip past the
        // floor. Its range covers the drop plus 10: a drop of 100 searches 110, while drops up to
        // 40 search 50.
        hkvVec3 ground(position.x, position.y, oldZ);
        if (FindGround(ground, delta < -40.0f ? 10.0f - delta : 50.0f)) {
            position.z = ground.z;
            _LandVertical();
            OnLandingHook();
        }
    }
    SetPosition_ForLua(position);
    // On a landing frame the total was just reset, so this leaves it negative;
    // GetJumpSpeedForHeight sets a negative total back to 0.
    m_fAccumHeight += delta;
    m_fVerticalDelta = delta;
}

void MoverExBase::_LandVertical() {
    SetOnGround(true);
    SetFallValue(0.0f);
    SendMoverMsg(0, 1.0f);
    m_bVerticalActive = false;
    if (m_bSlowFall) {
        m_bSlowFall = false;
        SetAnimSpeed(1.0f);
    }
    m_bCurveOff = false;
    m_fAccumHeight = 0.0f;
}

bool MoverExBase::PlaceOnGround() {
    hkvVec3 position = GetPosition();
    if (!FindGround(position, 200.0f)) return false;
    _LandVertical();
    OnLandingHook();
    SetPosition_ForLua(position);
    return true;
}

// Runs once per frame. The closing message goes out on the frame the time runs out, after which
// the early return stops further work unless forced.
void MoverExBase::UpdateHitShake(bool force) {
    if (m_fShakeTime <= 0.0f && !force) return;
    m_fShakeTime -= FrameTime();
    if (m_fShakeTime <= 0.0f) SendMoverMsg(0, 1.0f);
    ++m_iShakeCounter;
}

// While a pull or a random walk holds the local player's control, no mover
// moves or attacks on its own.
bool MoverExBase::IsCanMove() const {
    if (CMoverEx::IsControlLost()) return false;
    if (IsPerformanceLocked() || GetCurMotion() == MOTION_SPAWN) return false;
    if (IsStatus(ST_DEAD | ST_NO_HP | ST_BOUND | ST_AIR_SKILL | ST_CONTROL_MASK)) return false;
    // Stealth blocks movement unless bit 4 of the stealth flags is set.
    if (IsStatus(ST_STEALTH) && !(m_iStealthFlags & 4)) return false;
    return !(IsFlying() && m_bSlowFall);
}

bool MoverExBase::IsCanAttack() const {
    if (CMoverEx::IsControlLost()) return false;
    if (GetCurMotion() == MOTION_SPAWN || IsPerformanceLocked()) return false;
    return !IsStatus(ST_NO_HP | ST_AIR_SKILL | ST_BOUND | ST_CONTROL_MASK);
}

bool MoverExBase::IsActionKindAllowed(int kind) const {
    switch (kind) {
        case 4: case 5: case 6: case 8: case 10: case 13: case 14: case 17:
            return false;
        default:
            return true;
    }
}

// Returns the start speed needed to rise by height, the square root of 2 * gravity * height. The
// height is trimmed in place so that jumps chained in the air stay below the maximum: with a
// maximum of 300 and 200 already climbed, a request for 150 becomes 100. A height of 0 or less
// tells the caller that no rise is left.
float MoverExBase::GetJumpSpeedForHeight(float& height) {
    if (!IsFlying() || m_fAccumHeight < 0.0f) m_fAccumHeight = 0.0f;
    if (height + m_fAccumHeight > m_fMaxJumpHeight) {
        height = m_fMaxJumpHeight - m_fAccumHeight;
        if (height <= 0.0f) return 0.0f;
    }
    return std::sqrt(height * 2.0f * m_fGravity);
}

void MoverExBase::SetJumpVelocity(float height, int unused) {
    (void)unused;
    const float speed = GetJumpSpeedForHeight(height);
    // Saved after the speed calculation, which may have reset it, and before StartVertical clears
    // it.
    const float air = m_fAccumHeight;
    StartVertical(height > 0.0f ? speed : m_fVerticalSpeed, false);
    m_fAccumHeight = air;
    if (height > 0.0f) {
        m_fElapsed = 0.0f;
        m_fPrevHeight = 0.0f;
        m_fVerticalDelta = 1.0f;
    } else {
        // With no rise left the arc resumes half a second in. Setting the previous height to match
        // that time avoids a sudden jump in the first height change.
        m_fElapsed = 0.5f;
        m_fPrevHeight = GetJumpHeightAt(0.5f);
        m_fVerticalDelta = 0.0f;
    }
}

// The flags are only ever raised here, and the right turn alone is looked up to decide for both
// directions.
void MoverExBase::DetectTurnAnimations() {
    if (IsMotionLock()) return;
    const VAnimationEntity_cl& anim = GetAnimEntity();
    if (anim.HasSequence(anim.GetAnimIndex(MOTION_TURN_R, 0, 1))) m_bHasTurnAnim = true;
    if (anim.HasSequence(anim.GetAnimIndex(MOTION_TURN_R, 1, 1))) m_bHasBigTurnAnim = true;
}

void MoverExBase::SnapToPosition(const hkvVec3& point) {
    hkvVec3 target = point;
    const int motion = GetCurMotion();
    if (IsFlying() || (motion >= MOTION_KNOCK_DOWN && motion <= MOTION_KNOCK_DOWN_HAM_B)) {
        const float z = GetPosition().z;
        // A flying or knocked-down mover keeps its own height unless it is more than 200 below the
        // point. For a point at 500, a height of 320 is kept while 250 is replaced by 500.
        if (z >= point.z - 200.0f) target.z = z;
    }
    SetPosition_ForLua(target);
}

bool MoverExBase::DropControllerToFloor(vHavokCharacterController& controller, float range) {
    hkvVec3 ground = controller.GetPosition();
    if (!FindGround(ground, range)) return false;
    controller.SetPosition(ground);
    controller.UpdateOwner();
    return true;
}

bool MoverExBase::DropToFloor() {
    vHavokCharacterController* controller = GetPhysicsControl();
    return controller && DropControllerToFloor(*controller, 200.0f);
}

// Without a target the mover lands where it is. If no ground is found under the target, the
// target's own position stays as the landing point.
void MoverExBase::SetJumpLandingToTarget(int) {
    if (!GetTargetObjectPosition(m_vJumpLanding)) {
        m_vJumpLanding = GetPosition();
        return;
    }
    hkvVec3 ground = m_vJumpLanding;
    if (FindGround(ground, 200.0f)) m_vJumpLanding = ground;
}

float MoverExBase::GetNormalAnimationSpeed() {
    int speedClass = 0;
    if (IsStatus(ST_ACTION | ST_STATUS_1024))
        speedClass = 1;
    else if (IsActionKind3To5(GetCurMotion()) || IsDashing())
        speedClass = 2;
    // Compared before the restore class is overwritten below. The call uses up the pending restore
    // value even when the class does not match, so a second call can return something else.
    const bool pending = speedClass == GetSpeedRestoreClass();
    const float restore = GetSpeedRestore();
    SetSpeedRestore(-1, restore);
    if (pending) return restore;
    if (speedClass == 1) return GetStoredAnimSpeed();
    if (speedClass == 2) return GetStoredMoveSpeed();
    return 1.0f;
}
