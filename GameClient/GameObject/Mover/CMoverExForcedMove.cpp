// Movements skills and buffs force on a mover: a dash toward the target, a
// warp to a common position box, a blink that stops before walls and gates,
// walks along navigation paths, and the watch for attackers from behind.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VGateEntity.h"
#include "Physics/VisPhysicsRaycast.h"
#include "Physics/vHavokAiModule.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "Win32/CrtRandom.h"

namespace ForcedMove {

// Works out where a mover is forced to go and hands the result to the movement calls of the class.
// DashToTarget starts an extra move or an instant jump, and Wander plans a route with the
// navigation module, starts its first leg through MoveToPosition and leaves the later corners as
// waypoints. ClampBlinkDestination and IsPathDirect move nothing: one shortens a destination, the
// other judges it. CheckTargetedFromBehind sets a flag while a watch runs. Turn angles are in
// degrees and directions lie in the ground plane.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr int kMaxPathPoints = 15;
// Ray filters of the blink test and the carry test.
constexpr unsigned kBlinkRayMask = 0xFFFFFFE1u;
// How far the blink ray starts above the mover.
constexpr float kBlinkRayHeight = 50.0f;
// Extra clearance kept from walls and added to path agent radii.
constexpr float kClearance = 10.0f;
// Rounds of the wander search before it gives up (a navigation mesh that
// never answers must not hold the frame).
constexpr int kWanderAttempts = 8;

// The ground-plane direction turned by degrees about the up axis.
hkvVec3 TurnFlat(const hkvVec3& v, float degrees) {
    // A positive angle turns from +x toward +y: (1, 0) turned by 90 degrees becomes (0, 1). The
    // result has z = 0 and keeps the flat length.
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return hkvVec3(v.x * c - v.y * s, v.x * s + v.y * c, 0.0f);
}

float FlatLength(const hkvVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace ForcedMove

// Returns false when there is no skill row, no distance to cover or no usable speed. In the last
// case the mover has already turned toward the destination.
bool CMoverEx::DashToTarget(float speed, float longestTime, float stopDistance, bool limitToRange) {
    using namespace ForcedMove;
    const int skillId = GetCurSkillTableIdx();
    const TB_SKILL* row = skillId != 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)) : nullptr;
    if (!row) return false;
    // Read as an unsigned 16-bit value, so the range cannot be negative.
    const float range = static_cast<float>(static_cast<std::uint16_t>(row->rangeMax));
    const hkvVec3 position = GetPosition();
    const CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
    hkvVec3 direction;
    float distance = 0.0f;
    if (target && target != this) {
        direction = target->GetPosition() - position;
        direction.z = 0.0f;
        distance = FlatLength(direction);
        // With limitToRange a target out of range is not dashed at; the mover goes its full range
        // along the target yaw instead, as it does without a target.
        if (limitToRange && distance > range) {
            direction = GetTargetYawVector();
            distance = range;
        } else {
            if (distance > 0.0f) direction *= 1.0f / distance;
            // The gap is measured from edge to edge: centres 500 apart with radii 40 and 60 leave
            // 400. Touching or overlapping movers leave 0 or less, and no dash starts.
            distance -= GetCollisionRadius() + target->GetCollisionRadius();
        }
    } else {
        direction = GetTargetYawVector();
        distance = range;
    }
    if (distance <= 0.0f) return false;
    distance -= stopDistance;
    hkvVec3 destination = position + direction * distance;
    CMover::SetDirectionTo(destination);
    // Zero speed together with zero time means an instant jump: the mover is placed at once and
    // OnPostWarp runs, with no extra move started.
    if (speed == 0.0f && longestTime == 0.0f) {
        FindGround(destination, 200.0f);
        SnapToPosition(destination);
        OnPostWarp();
        return true;
    }
    // A zero speed is derived from the time. A given speed is raised if it would arrive too late:
    // 600 units at 200 per second take 3 seconds, so a limit of 2 raises it to 300.
    if (speed == 0.0f) speed = longestTime > 0.0f ? distance / longestTime : 0.0f;
    if (speed > 0.0f && longestTime > 0.0f && distance / speed > longestTime) speed = distance / longestTime;
    // The negated comparison also refuses NaN, which would pass a plain test for speed <= 0.
    if (!(speed > 0.0f) || !std::isfinite(speed)) return false;
    SetExtraMoving(destination.x, destination.y, speed, 0);
    SendMoverMsg(1, 1.0f);
    return true;
}

// Mode 0 and a lone box take the first box, mode 2 draws at random, and other modes step through
// the groups. Returns false, without moving, when no box fits.
bool CMoverEx::WarpToPositionBox(int mode, int group, float yaw) {
    const std::vector<VEventBox*>& boxes = GetPositionBoxes();
    if (boxes.empty()) return false;
    const int count = static_cast<int>(boxes.size());
    VEventBox* chosen = nullptr;
    if (count == 1 || mode == 0) {
        chosen = boxes.front();
    } else if (mode == 2) {
        // Redrawing avoids the same box twice running. It can end because a list with a single box
        // was handled above, so there are at least two to draw from.
        int index = QmRand() % count;
        while (index == m_nLastWarpChoice) index = QmRand() % count;
        // The same field holds a box index in this mode and a group number in the stepping modes.
        m_nLastWarpChoice = index;
        chosen = boxes[static_cast<std::size_t>(index)];
    } else {
        // The first warp uses the caller's group; later ones take the remembered number plus one,
        // modulo the box count. With 4 boxes, 3 is followed by 0.
        const int wanted = m_nLastWarpChoice >= 0 ? (m_nLastWarpChoice + 1) % count : group;
        // Searching from the back makes the last box of a group win over earlier ones; null
        // entries are skipped.
        for (int i = count - 1; i >= 0 && !chosen; --i)
            if (boxes[static_cast<std::size_t>(i)] && boxes[static_cast<std::size_t>(i)]->GetGroup() == wanted)
                chosen = boxes[static_cast<std::size_t>(i)];
        // Kept even when no box matched, so the next call tries the following group instead of the
        // same one.
        m_nLastWarpChoice = wanted;
    }
    if (!chosen) return false;
    // A yaw of exactly -1 stands for the box's own rotation.
    if (yaw == -1.0f) yaw = chosen->GetRotate().x;
    SetPosition_ForLua(chosen->GetPos());
    ApplyYaw(yaw, 2);
    return true;
}

// Returns true when the destination was pulled back. Walls come first: a blocking ray hit returns
// before the gates are looked at.
bool CMoverEx::ClampBlinkDestination(hkvVec3& destination) {
    using namespace ForcedMove;
    const float r = GetCollisionRadius() + kClearance;
    hkvVec3 start = GetPosition();
    start.z += kBlinkRayHeight;
    VisPhysicsRaycastAllResults_cl cast;
    cast.Reset();
    cast.vRayStart = start;
    cast.vRayEnd = destination;
    cast.iCollisionBitmask = kBlinkRayMask;
    VisPhysicsRaycastWorld::Global().PerformRaycast(&cast);
    // The clamp keeps the loop inside the hits array whatever count the raycast reports.
    const int hits = std::clamp(cast.iNumHits, 0, VisPhysicsRaycastAllResults_cl::kMaxHits);
    // The first blocking hit in the list decides, so the order of the raycast's results matters
    // here.
    for (int i = 0; i < hits; ++i) {
        const VisPhysicsHit_t& hit = cast.hits[i];
        bool blocks = hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY;
        // A physics body or an entity blocks unless it is a mover's (movers
        // are walked through).
        if (hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_PHYSICSOBJECT ||
            hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY)
            blocks = !dynamic_cast<CMoverEx*>(static_cast<VisBaseEntity_cl*>(hit.pHitObject));
        if (!blocks) continue;
        // The point moves off the surface along its normal, so a radius of 40 with the clearance
        // of 10 puts the centre 50 away from the wall.
        destination = hit.vImpactPoint + hit.vImpactNormal * r;
        return true;
    }
    hkvVec3 gatePoint;
    const VGateEntity_cl* gate =
        VGamePlugInSceneManager::GetInstance().CollisionGateEntity(start, destination, &gatePoint);
    // Only a gate flagged for pull-in stops the blink. The mover backs off along its own line of
    // travel, not along a normal, and purely vertical travel ends at the gate point itself.
    if (gate && (gate->GetMeshFlags() & VGateEntity_cl::kMeshCollisionPullIn)) {
        hkvVec3 flat = destination - start;
        flat.z = 0.0f;
        const float length = FlatLength(flat);
        if (length > 0.0f) flat *= 1.0f / length;
        destination = gatePoint - flat * r;
        return true;
    }
    return false;
}

void CMoverEx::MoveToPosition(const hkvVec3& point) {
    using namespace ForcedMove;
    // The turn is measured against the facing before the mover turns to the
    // point (turning sets the target yaw).
    const hkvVec3 to = point - GetPosition();
    const float d = WrapAngle(CMover::GetYawFromVector(to.x, to.y) - GetTargetYaw());
    SetMovePosition(point.x, point.y);
    CMover::SetDirectionTo(point);
    SetStatus(ST_RUN);
    // Kind 3 is tested first because its angles also meet the 30-degree tests. A turn of 170 gives
    // 3, 60 gives 1, -60 gives 2, and exactly 30 stays 0.
    int kind = 0;
    if (d > 150.0f || d < -150.0f)
        kind = 3;
    else if (d < -30.0f)
        kind = 2;
    else if (d > 30.0f)
        kind = 1;
    SetMoveDirType(kind);
}

bool CMoverEx::Wander(const hkvVec3& self, float minDistance, float maxDistance, float minAngle, float maxAngle,
                      bool ownControlLoss) {
    using namespace ForcedMove;
    // The random walk's own steps pass the control-loss lock the walk holds;
    // every other wander is refused while it is held.
    const bool lost = s_bControlLost;
    if (ownControlLoss) s_bControlLost = false;
    const bool canMove = IsCanMove();
    // The lock is restored before any return, so an early exit cannot leave it lifted.
    s_bControlLost = lost;
    if (!canMove) return false;
    // Negating the comparison also refuses NaN distances.
    if (!(minDistance <= maxDistance) || !std::isfinite(minDistance) || !std::isfinite(maxDistance)) return false;
    vHavokAiModule& nav = *vHavokAiModule::GetInstance();
    const hkvVec3 position = GetPosition();
    hkvVec3 direction = position - self;
    direction.z = 0.0f;
    // Standing exactly on self gives no direction to keep, so a random one is drawn; if that has
    // no length either, +x is used below.
    if (self == position) direction.set(RandomFloatInRange(0.0f, 1.0f), RandomFloatInRange(0.0f, 1.0f), 0.0f);
    const float d = FlatLength(direction);
    if (d > 0.0f)
        direction *= 1.0f / d;
    else
        direction.set(1.0f, 0.0f, 0.0f);
    const float agent = GetCollisionRadius() + kClearance;

    tagPATHFIND_POINT points[kMaxPathPoints];
    int count = 0;
    float radius = 0.0f, turned = 0.0f, rest = 0.0f;
    hkvVec3 last;
    // Each round draws a new radius and angle. A usable path has at least two points, the start
    // and one to walk to.
    for (int attempt = 0; attempt < kWanderAttempts && count < 2; ++attempt) {
        // A mover already within the wanted distance keeps it about half the time, otherwise a new
        // distance is drawn.
        const bool keep = d >= minDistance && d <= maxDistance && (QmRand() & 1) == 0;
        radius = (keep ? d : RandomFloatInRange(minDistance, maxDistance)) + GetCollisionRadius();
        const int whole = static_cast<int>(radius);
        // The first leg may turn 45 degrees, or 90 when the mover stands at least two radii away:
        // d = 500 with whole = 200 gives 2 steps, d = 150 gives 1.
        const int steps = whole > 0 ? std::clamp(static_cast<int>(d) / whole, 1, 2) : 1;
        const float limit = static_cast<float>(steps) * 45.0f;
        float angle = minAngle;
        if (maxAngle > minAngle) {
            // The angle is drawn in tenths of a degree with both ends included: -30 to 30 spans
            // 600 tenths, hence 601 possible values.
            const int tenths = static_cast<int>((maxAngle - minAngle) * 10.0f);
            angle = minAngle + static_cast<float>(tenths > 0 ? QmRand() % (tenths + 1) : 0) * 0.1f;
        }
        // An angle of 120 with a limit of 90 makes a first leg of 90 and leaves a rest of 30.
        turned = std::clamp(angle, -limit, limit);
        rest = angle - turned;
        last = self + TurnFlat(direction, turned) * radius;
        count = nav.ComputePath(position, last, agent, points, kMaxPathPoints);
        // If the shortened leg finds no path, the whole angle is tried in one go, which leaves
        // nothing for the loop after the search.
        if (count < 2 && rest != 0.0f) {
            turned = angle;
            rest = 0.0f;
            last = self + TurnFlat(direction, turned) * radius;
            count = nav.ComputePath(position, last, agent, points, kMaxPathPoints);
        }
    }
    if (count < 2) return false;
    // The rest of the angle is walked on in 45-degree steps around self.
    while (rest != 0.0f && count < kMaxPathPoints) {
        // A rest of 100 is walked as 45, 45 and 10, each piece pathed from the end of the one
        // before.
        const float step = std::clamp(rest, -45.0f, 45.0f);
        rest -= step;
        turned += step;
        const hkvVec3 next = self + TurnFlat(direction, turned) * radius;
        tagPATHFIND_POINT more[kMaxPathPoints];
        const int extra = nav.ComputePath(last, next, agent, more, kMaxPathPoints);
        // A piece without a path ends the extension, and the route found so far is still walked.
        if (extra <= 1) break;
        // Point 0 of each piece repeats the end of the previous one, so copying starts at 1 and
        // stops when the buffer is full.
        for (int i = 1; i < extra && count < kMaxPathPoints; ++i) points[count++] = more[i];
        last = next;
    }
    // Waypoints of an earlier walk have to go first, or both routes would mix.
    ClearWaypoints();
    // Point 0 is where the mover stands and point 1 is the target of the move started below, so a
    // two-point path adds no waypoint.
    for (int i = 2; i < count; ++i) AddWaypoint(points[i].x, points[i].y);
    MoveToPosition(hkvVec3(points[1].x, points[1].y, position.z));
    return true;
}

// A path of two or three points counts as direct without measuring. From four points on it may be
// at most 5 percent longer than the straight line: for 1000 units, 1040 passes and 1060 fails.
bool CMoverEx::IsPathDirect(const hkvVec3& from, const hkvVec3& to, bool groundTarget) {
    using namespace ForcedMove;
    if (from == to) return true;
    vHavokAiModule& nav = *vHavokAiModule::GetInstance();
    hkvVec3 a = from, b = to;
    // Heights are looked up on copies, so the caller's points stay as they are; the end point is
    // looked up only for a ground target.
    nav.GetHeight(a, 200.0f);
    if (groundTarget) nav.GetHeight(b, 200.0f);
    tagPATHFIND_POINT points[kMaxPathPoints];
    const int count = nav.ComputePath(a, b, GetCollisionRadius() + kClearance, points, kMaxPathPoints);
    if (count < 2) return false;
    if (count > 3) {
        float length = 0.0f;
        for (int i = 1; i < count; ++i)
            length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        const float straight = std::hypot(b.x - a.x, b.y - a.y);
        if (length > straight * 1.05f) return false;
    }
    return true;
}

void CMoverEx::CheckTargetedFromBehind(const CMoverEx* attacker) {
    using namespace ForcedMove;
    // The flag is a latch: once set, later attackers are not examined. Without a running watch
    // time or a watch range nothing is tested.
    if (!attacker || !(m_fWatchTime > 0.0f) || !m_bHasWatchRange || m_bTargetedFromBehind) return;
    const hkvVec3 to = attacker->GetPosition() - GetPosition();
    // The distance includes height and loses its fraction, so 300.9 still passes a maximum of 300.
    const int distance = static_cast<int>(to.getLength());
    if (distance < m_WatchRange.minDistance || distance > m_WatchRange.maxDistance) return;
    // An angle of 0 or 180 switches the direction test off. With 120, an attacker 150 degrees off
    // the facing counts, and one at 90 does not.
    if (m_WatchRange.angle != 0 && m_WatchRange.angle != 180) {
        const float off = WrapAngle(CMover::GetYawFromVector(to.x, to.y) - GetYaw());
        if (!(std::fabs(off) > static_cast<float>(m_WatchRange.angle))) return;
    }
    m_bTargetedFromBehind = true;
}
