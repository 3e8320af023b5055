// The monster AI's moves: paths from the navigation module, the first
// waypoint given to the mover and posted as a local move message, the rest
// queued; moves around the target, side positions, gaze strafing, and the
// moving states Patrol (2), SelectAct (3), BMove (5), Gaze (6), Move (7).
#include <cmath>

#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CAiInternal.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Network/CPacketParser.h"
#include "Physics/vHavokAiModule.h"
#include "System/GeneralHelpers.h"
#include "Win32/CrtRandom.h"

using namespace AiWorld;

namespace {
// Size of the path buffers here and the limit handed to ComputePath; the n > 14 test in
// _MoveAround means the same full buffer, so change the two together.
constexpr int kPathMax = 15;

// The result is the number of points written. Callers walk to out[1] first, so they treat a count
// below 2 as no usable path.
int Path(const hkvVec3& from, const hkvVec3& to, float radius, tagPATHFIND_POINT* out) {
    return vHavokAiModule::GetInstance()->ComputePath(from, to, radius, out, kPathMax);
}

// v rotated about the vertical axis by a degrees (the mover's yaw convention).
hkvVec3 Rotate(const hkvVec3& v, float a) { return FromYaw(YawOf(v) + a, v.getLengthXY()); }
}  // namespace

void CAi::StopMoving() {
    if (m_pMonster && m_pMonster->IsMoving()) m_pMonster->StopMoving();
}

// Reads m_pMonster without a test; the callers have already returned when it is null.
void CAi::_PostMove(float x, float y, bool run) {
    CPacketParser::GetInstance().GetSocket().PushLocalMoveMessage(*m_pMonster, x, y, run);
}

// Queues points 2 .. n-1 as the mover's path list.
static void QueueRest(CMonster& m, const tagPATHFIND_POINT* path, int n) {
    // Points 0 and 1 are left out because the caller sends the mover to path[1] itself. With two
    // points or fewer the function returns before ClearWaypoints and leaves the mover's list as it
    // was.
    if (n <= 2) return;
    m.ClearWaypoints();
    for (int i = 2; i < n; ++i) m.AddWaypoint(path[i].x, path[i].y);
}

// Returns 0 without a monster, 1 when no path was found and 2 when the move began. Nothing on the
// monster changes before the path is known, so a result of 1 leaves its status and waypoints
// alone.
int CAi::MoveToPoint(const hkvVec3& from, const hkvVec3& to, bool run, bool /*ignored*/) {
    if (!m_pMonster) return 0;
    CMonster& m = *m_pMonster;
    tagPATHFIND_POINT path[kPathMax];
    // The path is asked for with the collision radius plus 10, the same margin as the other moves
    // here.
    const int n = Path(from, to, m.GetCollisionRadius() + 10.0f, path);
    if (n <= 1) return 1;
    QueueRest(m, path, n);
    if (run) m.SetStatus(256);
    else m.ClearStatus(256);
    m.SetDirectionTo(path[1].x, path[1].y);
    m.SetFacingYaw(m.GetTargetYaw(), 1);
    _PostMove(path[1].x, path[1].y, run);
    m.SetMovePosition(path[1].x, path[1].y);
    return 2;
}

namespace {
// One move decision around a target; fills the path and the rest angle.
struct AroundResult {
    int n = 0;
    // Signed degrees of the chosen turn that the first path does not cover; 0 when that path makes
    // the whole turn.
    float rest = 0.0f;
    float radius = 0.0f;
    // End point of the first path, from which a chained move goes on turning.
    hkvVec3 dest;
};
// Makes up to seven random tries and stops at the first path with two or more points. If none
// succeeds, the result and the path buffer hold the last try, so the caller must test n before
// using either.
AroundResult AroundTarget(CMonster& m, CMoverEx& target, float dMin, float dMax, int aMin, int aMax, bool absolute,
                          int signMode, tagPATHFIND_POINT* path) {
    AroundResult res;
    hkvVec3 v = m.GetPosition() - target.GetPosition();
    v.z = 0.0f;
    const float dist = v.getLength();
    const float yawV = YawOf(v);
    const float targetYaw = target.GetTargetYaw();
    for (int attempt = 0; attempt < 7; ++attempt) {
        float r = dist;
        // Inside the range the present distance is kept about half the time; outside it a new one
        // is always drawn. With a range of 100 to 300, a monster at 500 gets a radius between 100
        // and 300, and the target's collision radius is added after that.
        if (dist < dMin || dist > dMax || QmRand() % 2 == 0) r = RandomFloatInRange(dMin, dMax);
        r += target.GetCollisionRadius();
        // A radius below 1 counts as 1 (no division by zero).
        const int ri = static_cast<int>(r) < 1 ? 1 : static_cast<int>(r);
        // The whole-number ratio of distance to radius, held to 1 or 2, gives a turn limit of 45
        // or 90 degrees. Distance 450 with radius 200 gives 2, so 90; distance 150 with radius 200
        // gives 0, raised to 1, so 45.
        int b = static_cast<int>(dist) / ri;
        b = b < 1 ? 1 : (b > 2 ? 2 : b);
        const float limit = b * 45.0f;
        float c = static_cast<float>(aMin);
        // Draws in tenths of a degree with both ends included: 30 to 60 takes a remainder of 0 to
        // 300, hence 30.0 to 60.0. When aMin is not below aMax, aMin itself is used, which also
        // keeps the divisor positive.
        if (aMin < aMax) c = aMin + (QmRand() % ((aMax - aMin) * 10 + 1)) * 0.1f;
        if (signMode == 1 && QmRand() % 2 == 1) c = -c;
        if (!absolute) c = WrapAngle(yawV - (targetYaw + c));
        float turn = c, rest = 0.0f;
        // A turn beyond the limit is split with its sign kept: -120 at a limit of 45 becomes a
        // turn of -45 and a rest of -75.
        if (std::fabs(c) > limit) {
            turn = c < 0.0f ? -limit : limit;
            rest = c - turn;
        }
        // A monster standing exactly on the target has no bearing, so the target's facing stands
        // in as a unit vector. The division by the base length below then puts the point r away in
        // both cases.
        const hkvVec3 base = dist > 0.0f ? v : FromYaw(targetYaw, 1.0f);
        hkvVec3 dest = target.GetPosition() + Rotate(base, turn) * (r / (base.getLengthXY() > 0 ? base.getLengthXY() : 1.0f));
        dest.z = m.GetPosition().z;
        int n = Path(m.GetPosition(), dest, m.GetCollisionRadius() + 10.0f, path);
        // When the shortened turn finds no points at all, the full turn is tried as one path. The
        // rest is then zeroed, or a chained move would turn by it a second time.
        if (n == 0 && rest != 0.0f) {
            dest = target.GetPosition() + Rotate(base, c) * (r / (base.getLengthXY() > 0 ? base.getLengthXY() : 1.0f));
            dest.z = m.GetPosition().z;
            n = Path(m.GetPosition(), dest, m.GetCollisionRadius() + 10.0f, path);
            rest = 0.0f;
        }
        res.n = n;
        res.rest = rest;
        res.radius = r;
        res.dest = dest;
        if (n >= 2) break;
    }
    return res;
}
}  // namespace

// Drops the rest of the turn, so one call normally covers at most 45 or 90 degrees;
// MoveAroundTargetChained walks the remainder as well.
int CAi::MoveAroundTarget(CMoverEx* target, float dMin, float dMax, int aMin, int aMax, bool absolute,
                          int signMode) {
    return _MoveAround(target, dMin, dMax, aMin, aMax, absolute, signMode, false);
}

int CAi::MoveAroundTargetChained(CMoverEx* target, float dMin, float dMax, int aMin, int aMax, bool absolute,
                                 int signMode) {
    return _MoveAround(target, dMin, dMax, aMin, aMax, absolute, signMode, true);
}

// Returns 0 when the monster is missing or cannot move or there is no target, 1 when no path was
// found, and 2 when the move began.
int CAi::_MoveAround(CMoverEx* target, float dMin, float dMax, int aMin, int aMax, bool absolute, int signMode,
                     bool chained) {
    if (!m_pMonster || !target || !m_pMonster->IsCanMove()) return 0;
    CMonster& m = *m_pMonster;
    tagPATHFIND_POINT path[kPathMax];
    const AroundResult res = AroundTarget(m, *target, dMin, dMax, aMin, aMax, absolute, signMode, path);
    if (res.n < 2) return 1;
    int n = res.n;
    float rest = chained ? res.rest : 0.0f;
    hkvVec3 last = res.dest;
    // Chained: the rest of the turn in further steps of at most 45 degrees.
    while (rest != 0.0f) {
        // A rest of 100 is walked as 45, 45 and 10. The last step equals what remains, so the
        // subtraction gives exactly 0 and the loop condition may compare with it.
        const float step = std::fabs(rest) > 45.0f ? (rest < 0.0f ? -45.0f : 45.0f) : rest;
        rest -= step;
        // The offset of the last point is rotated with its horizontal length kept, so the further
        // steps stay on the circle the first path reached.
        hkvVec3 from = last - target->GetPosition();
        from.z = 0.0f;
        hkvVec3 next = target->GetPosition() + Rotate(from, step);
        next.z = last.z;
        tagPATHFIND_POINT seg[kPathMax];
        const int k = Path(last, next, m.GetCollisionRadius() + 10.0f, seg);
        // A step without a path ends the chain, but the points gathered so far are still walked.
        if (k < 2) break;
        bool full = false;
        // Starts at 1 because the first point of a segment is where the previous one ended.
        for (int i = 1; i < k; ++i) {
            if (n >= kPathMax) {
                full = true;
                break;
            }
            path[n++] = seg[i];
        }
        last = next;
        if (full || n > 14) break;
    }
    QueueRest(m, path, n);
    // A chained move sets the move position before the message is posted, a plain one after it, as
    // MoveToPoint does.
    if (chained) m.SetMovePosition(path[1].x, path[1].y);
    m.SetDirectionTo(path[1].x, path[1].y);
    m.SetStatus(256);
    _PostMove(path[1].x, path[1].y, true);
    if (!chained) m.SetMovePosition(path[1].x, path[1].y);
    return 2;
}

// Claims a position around the target and tries to walk to it, searching further angles in 30
// degree steps when that fails. Phase 0 goes through aLo to aHi, phase 1 the angles below aLo and
// phase 2 those from aHi up to 180.
void CAi::MoveToSidePosition(CMoverEx* target, float dMin, float dMax, float aLo, float aHi) {
    if (!m_pMonster || !target) return;
    CMonster& m = *m_pMonster;
    // Kept so that the former position can be claimed again if no move starts.
    const int old = m.GetTargetDestPos();
    int slot = target->FindTargetPos(aLo, aHi, 1);
    m.SetTargetDestPos(slot);
    target->SetTargetPosFlag(slot);
    float a = target->GetTargetAngle(slot);
    float lo = a - 30.0f > 0.0f ? a - 30.0f : 0.0f;
    int phase = 0;
    float cur = aLo, end = aHi;
    bool started = false;
    // Bounds the search whatever angles are passed in.
    for (int guard = 0; guard < 64; ++guard) {
        if (slot != CMover::kNoTargetPos &&
            MoveAroundTargetChained(target, dMin, dMax, static_cast<int>(lo), static_cast<int>(a), false, 1) == 2) {
            started = true;
            break;
        }
        // Further angles cannot help a monster that may not move. The position claimed last stays
        // claimed on this way out.
        if (!m.IsCanMove()) return;
        bool done = false;
        if (phase == 0) {
            cur += 30.0f;
            // With aLo 60 and aHi 150, phase 0 searches from 90 and 120, then ends at 150. Phase 1
            // starts at -30 and steps in the same pass, searching 0 to 60 and 30 to 60; phase 2
            // then searches 150 to 180.
            if (cur >= end) {
                phase = 1;
                end = aLo;
                // For aLo below 30 the start of 1 becomes 31 after the step, already past the end,
                // so phase 1 is skipped.
                cur = aLo < 30.0f ? 1.0f : -30.0f;
            }
        }
        if (phase == 1 && !done) {
            cur += 30.0f;
            if (cur >= end) {
                // Less than 30 degrees above aHi is not worth another phase, so the search ends
                // here.
                if (180.0f - aHi < 30.0f) done = true;
                else {
                    phase = 2;
                    cur = aHi - 30.0f;
                    end = 180.0f;
                }
            }
        }
        if (phase == 2 && !done) {
            cur += 30.0f;
            if (cur >= 180.0f) done = true;
        }
        if (done) break;
        // The failed position is released before the next search, so the search does not leave a
        // trail of claimed ones behind it.
        target->ClearTargetPosFlag(m.GetTargetDestPos());
        slot = target->FindTargetPos(cur, end, 1);
        m.SetTargetDestPos(slot);
        target->SetTargetPosFlag(slot);
        a = target->GetTargetAngle(slot);
        lo = a - 30.0f;
    }
    // Without a former position the last claimed one is kept. Otherwise the new claim is released,
    // unless it is the former one, and the former is flagged again.
    if (!started && old != CMover::kNoTargetPos) {
        if (m.GetTargetDestPos() != CMover::kNoTargetPos && m.GetTargetDestPos() != old)
            target->ClearTargetPosFlag(m.GetTargetDestPos());
        m.SetTargetDestPos(old);
        target->SetTargetPosFlag(old);
    }
}

// Outside dMin to dMax the step is radial and brings the monster back towards the range; inside it
// the step goes sideways. Returns 0 when the move is barred, 1 without a path and 2 when it began.
int CAi::GazeMove(CMoverEx* target, float dMin, float dMax, float sMin, float sMax, int type) {
    if (!m_pMonster || !target || !m_pMonster->IsCanMove()) return 0;
    CMonster& m = *m_pMonster;
    hkvVec3 v = m.GetPosition() - target->GetPosition();
    v.z = 0.0f;
    const float dist = v.getLength();
    float stepMin = sMin;
    bool radial = false;
    if (dist < dMin || dist > dMax) {
        // Flag value 2 bars the radial step, and value 1 in the branch below bars the sideways
        // one.
        if (m.m_byGazeAnimFlags == 2) return 0;
        radial = true;
        const float gap = dist < dMin ? dMin - dist : dist - dMax;
        // Raises the shortest step to suit the gap. With steps of 100 to 200, a gap of 300 gives
        // at least 180, a gap of 150 at least 150, and a gap of 50 leaves 100.
        if (sMax < gap) stepMin = sMin + (sMax - sMin) * 0.8f;
        else if (sMin < gap) stepMin = gap;
    } else if (m.m_byGazeAnimFlags == 1) {
        return 0;
    }
    tagPATHFIND_POINT path[kPathMax];
    int n = 0;
    // Points from the target to the monster; at zero distance the monster's own yaw replaces it,
    // which avoids a division by zero.
    const hkvVec3 unit = dist > 0.0f ? v * (1.0f / dist) : FromYaw(m.GetYaw(), 1.0f);
    for (int attempt = 0; attempt < 7 && n <= 1; ++attempt) {
        float s = RandomFloatInRange(stepMin, sMax);
        hkvVec3 dir;
        if (!radial) {
            dir = hkvVec3(-unit.y, unit.x, 0.0f);  // the side axis
            // Type 3 takes the negative side, type 1 picks a side at random, and other values keep
            // the positive side.
            if (type == 3 || (type == 1 && QmRand() % 2 == 1)) s = -s;
        } else {
            dir = unit;
            // The direction points away from the target, so a monster that is too far needs a
            // negative step to come closer.
            if (dist > dMax) s = -s;
        }
        const hkvVec3 dest = m.GetPosition() + dir * s;
        n = Path(m.GetPosition(), dest, m.GetCollisionRadius() + 10.0f, path);
    }
    if (n <= 1) return 1;
    QueueRest(m, path, n);
    // SetDirectionTo is not called here, unlike in the other moves, because a gaze move is not
    // meant to turn the monster to its path. It also walks: status 256 is cleared and the message
    // says no run.
    m.SetMovePosition(path[1].x, path[1].y);
    m.ClearStatus(256);
    _PostMove(path[1].x, path[1].y, false);
    return 2;
}

// Adds the stretch since the last call, so the total is the length walked and not the distance
// from the start. Each call moves the reference point, so an extra call shortens what the next one
// adds.
float CAi::AccumulateMovedDistance() {
    if (!m_pMonster) return m_fMovedDistance;
    const hkvVec3 p = m_pMonster->GetPosition();
    m_fMovedDistance += m_vLastPosition.getDistanceTo(p);
    m_vLastPosition = p;
    return m_fMovedDistance;
}

// On true the state has already changed to 29, so the caller must return at once without choosing
// another state.
bool CAi::CheckReturnDistance() {
    if (!m_pMonster) return false;
    if (m_pMonster->GetCreatePos().getDistanceTo(m_pMonster->GetPosition()) <= m_fReturnDistance) return false;
    ChangeAiState(29);
    return true;
}

void CAi::ChaseStep(float dt) {
    m_fChaseElapsed += dt;
    if (m_fChaseElapsed <= 0.2f || !m_pMonster) return;
    m_fChaseElapsed = 0.0f;
    // The timer is reset before this test, so a monster without a target also waits the full
    // interval before the next check.
    if (m_pMonster->IsCanTurn() && m_pMonster->GetTargetID() == kNoId) return;
    m_pMonster->CheckTargetLost(m_fDmgAggroRange, m_fDmgAggroResetTime);
}

// ---- the moving states ----

namespace AiStates {

void StopMovingExit(CAi* ai) { ai->StopMoving(); }

// Parameters 0 and 1 bound the walking distance, 3 is the reach from the spawn point on each axis,
// and 4 and 5 bound the angle from the target yaw.
void PatrolEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    if (!m || !m->IsCanMove()) return;
    const float* p = ai->m_afStateParam;
    // A monster on a waypoint route walks to its current waypoint.
    const CWaypointWalker& route = m->GetWaypointWalker();
    const bool onRoute = route.GetCurrentId() != 0;
    hkvVec3 dest;
    bool found = false;
    if (onRoute) {
        const VWayPoint* waypoint = VGamePlugInSceneManager::GetInstance().SearchEventPointID(route.GetCurrentId());
        if (!waypoint) return;
        dest = waypoint->GetPos();
        found = true;
    }
    for (int attempt = 0; attempt < 11 && !found; ++attempt) {
        // Cleared on each try, so the flag describes the last point drawn and not an earlier
        // rejected one.
        ai->m_bPatrolClamped = 0;
        float angle = RandomFloatInRange(p[4], p[5]);
        if (QmRand() % 2 == 0) angle = -angle;
        const float distance = RandomFloatInRange(p[0], p[1]);
        dest = m->GetPosition() + FromYaw(m->GetTargetYaw() + angle, distance);
        const hkvVec3& home = m->GetCreatePos();
        // Works on each axis alone, so the patrol area is a square. With home at 1000 and a reach
        // of 300, 1400 becomes 1300 and the flag is set.
        auto clamp = [&](float& x, float c) {
            if (x < c - p[3]) x = c - p[3], ai->m_bPatrolClamped = 1;
            else if (x > c + p[3]) x = c + p[3], ai->m_bPatrolClamped = 1;
        };
        clamp(dest.x, home.x);
        clamp(dest.y, home.y);
        found = vHavokAiModule::GetInstance()->GetHeight(dest, 200.0f);
    }
    // No move starts when the tries run out; PatrolUpdate then finds the monster standing and
    // changes to state 1.
    if (!found) return;
    // MoveToPoint touches this status only after it has found a path, so it is cleared here for
    // the case where none is found.
    m->ClearStatus(256);
    ai->MoveToPoint(m->GetPosition(), dest, m->IsBattleMode(), onRoute);
}

// Patrol along a waypoint route: on arrival (the route moved on) the next
// waypoint becomes the spawn point and the monster walks there; standing
// short of it, the route's wait runs; a finished route ends the patrol.
static void PatrolRouteUpdate(CAi* ai, CMonster* m, float dt, bool arrived) {
    CWaypointWalker& route = m->GetWaypointWalker();
    const bool stopped = IsStopped(m) && !m->IsMoving();
    if (arrived) {
        if (route.GetCurrentId() != 0) {
            const hkvVec3 next = route.GetWaypointPosition();
            m->SetCreatePos(m->GetPosition());
            // The spawn point moves along with the route, so CheckReturnDistance measures from the
            // current waypoint and not from where the monster first appeared.
            m->SetCreatePos(next);
            ai->MoveToPoint(m->GetPosition(), next, m->IsBattleMode(), true);
            return;
        }
    } else if (stopped && route.GetCurrentId() != 0) {
        // The route gets time only while the monster stands, so the walk itself does not use up
        // the wait.
        route.Update(dt);
        return;
    }
    if (route.GetCurrentId() == 0 && stopped) ai->ChangeAiState(1);
}

void PatrolUpdate(CAi* ai, float dt) {
    CMonster* m = ai->GetOwner();
    if (!m) return;
    CWaypointWalker& route = m->GetWaypointWalker();
    // Read once and passed on. A route that has just ended has id 0 but still reports a change,
    // and this sends that update to the route code.
    const bool arrived = route.ConsumeChanged();
    if (arrived || route.GetCurrentId() != 0) {
        PatrolRouteUpdate(ai, m, dt, arrived);
        return;
    }
    if (!IsStopped(m) || m->IsMoving()) {
        if (ai->m_bFirstAttacker) ai->UpdateFindEnemy(dt);
        return;
    }
    // After a clamped walk the monster turns to its spawn point, since the next patrol measures
    // its angle from the target yaw.
    if (ai->m_bPatrolClamped) m->SetDirectionTo(m->GetCreatePos().x, m->GetCreatePos().y);
    ai->ChangeAiState(1);
}

void SelectActUpdate(CAi* ai, float dt);
void SelectActEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    if (!m) return;
    m->SetBattleStance(1, 1);
    if (ai->m_fSinceSkill < 0.0f) ai->m_fSinceSkill = 0.0f;
    ai->StopMoving();
    // Runs one update at once with no time passed, so a waiting move starts on entry.
    SelectActUpdate(ai, 0.0f);
}

void SelectActUpdate(CAi* ai, float dt) {
    CMonster* m = ai->GetOwner();
    if (!m) return;
    CMoverEx* target = ai->GetTarget();
    // A lost range of 0 or below switches the distance test off.
    if (!target || (ai->m_fTargetLostRange > 0.0f &&
                    m->GetPosition().getDistanceTo(target->GetPosition()) > ai->m_fTargetLostRange)) {
        ai->ClearTarget();
        ai->ChangeAiState(1);
        return;
    }
    if (!m->IsCanMove()) return;
    // A zero vector means no position is waiting. One left by the skill state comes before the
    // cell, and is cleared after use so that it is walked to once.
    if (!ai->m_vSkillMovePos.isZero()) {
        ai->MoveToPoint(m->GetPosition(), ai->m_vSkillMovePos, true, false);
        ai->m_vSkillMovePos = hkvVec3(0, 0, 0);
    } else if (m->GetCellID() != -1) {
        if (m->GetPosition().getDistanceToXY(m->GetCellCentre()) > 30.0f)
            ai->MoveToPoint(m->GetPosition(), m->GetCellCentre(), true, false);
    } else {
        ai->ChaseStep(dt);
        return;
    }
    // Reached after either move, so a waiting cell is dropped even when the skill position was
    // used instead.
    m->SetCellID(-1);
}

void BattleMoveEnter(CAi* ai) {
    CMoverEx* target = ai->GetTarget();
    if (!target) {
        ai->ClearTarget();
        ai->ChangeAiState(1);
        return;
    }
    ai->StopMoving();
    const float* p = ai->m_afStateParam;
    ai->MoveToSidePosition(target, p[2], p[3], p[4], p[5]);
}

void BattleMoveUpdate(CAi* ai, float dt) {
    CMonster* m = ai->GetOwner();
    if (!m) return;
    if (ai->CheckReturnDistance()) return;
    if (IsStopped(m) && !m->HasWaypoints()) {
        ai->ChangeAiState(3);
        return;
    }
    if (!ai->GetTarget()) {
        ai->ClearTarget();
        ai->ChangeAiState(1);
        return;
    }
    ai->m_fStateTimer += dt;
    if (ai->m_fStateTimer >= 0.5f) {
        ai->m_fStateTimer = 0.0f;
        const float progress = ai->AccumulateMovedDistance();
        // Each half second the walked total must grow by more than 10. From a best of 100, a total
        // of 115 goes on and becomes the new best, while 108 counts as stuck and leads to state 3.
        if (progress > ai->m_fBestProgress + 10.0f) ai->m_fBestProgress = progress;
        else ai->ChangeAiState(3);
    }
}

void GazeEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    CMoverEx* target = ai->GetTarget();
    if (!m || !target) {
        ai->ClearTarget();
        ai->ChangeAiState(1);
        return;
    }
    ai->StopMoving();
    m->SetMoveDirType(1);  // the gaze-move flag: strafe facing the target
    if (m->GetTargetDestPos() != CMover::kNoTargetPos) target->ClearTargetPosFlag(m->GetTargetDestPos());
    const int slot = target->FindTargetPos(0.0f, 150.0f, 0);
    m->SetTargetDestPos(slot);
    target->SetTargetPosFlag(slot);
    const float* p = ai->m_afStateParam;
    // The position number picks the side to strafe to. The result is not needed: if no move began,
    // GazeUpdate sees a standing monster and changes to state 3.
    ai->GazeMove(target, p[2], p[3], p[0], p[1], slot > 5 ? 3 : 2);
}

void GazeUpdate(CAi* ai, float) {
    if (IsStopped(ai->GetOwner())) ai->ChangeAiState(3);
}

void GazeExit(CAi* ai) {
    // Undoes the flag set on entry, so later moves do not run as gaze moves.
    if (CMonster* m = ai->GetOwner()) m->SetMoveDirType(0);
    ai->StopMoving();
}

void MoveEnter(CAi* ai) {
    CMoverEx* ref = ai->GetReference(false);
    if (!ref) {
        ai->ClearTarget();
        ai->ChangeAiState(1);
        return;
    }
    const float* p = ai->m_afStateParam;
    // The angles are taken as a turn from the present bearing, to either side at random. A result
    // other than 2 means nothing is moving, so the state is left at once.
    if (ai->MoveAroundTarget(ref, p[2], p[3], static_cast<int>(p[4]), static_cast<int>(p[5]), true, 1) != 2)
        ai->ChangeAiState(3);
}

void MoveUpdate(CAi* ai, float) {
    CMonster* m = ai->GetOwner();
    if (!m || ai->CheckReturnDistance()) return;
    if (IsStopped(m) && !m->HasWaypoints()) ai->ChangeAiState(ai->m_bFirstAttacker ? 8 : 3);
}

}  // namespace AiStates
