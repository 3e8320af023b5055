/*
 * Answers path and ground-height queries by plain geometry over round blockers and one flat ground
 * level. ComputePath goes through its sources in a fixed order: a set failure, then a queued path,
 * then a straight line with at most one detour. ResetPathing clears what steers these answers but
 * keeps the connection state and its counts.
 */
#include "Physics/vHavokAiModule.h"

#include <algorithm>
#include <cmath>

vHavokAiModule* vHavokAiModule::GetInstance() {
    static vHavokAiModule module;
    return &module;
}

void vHavokAiModule::SetConnectToPhysicsWorld(bool connect) {
    m_bConnected = connect;
    // Counts calls, not changes: connecting twice in a row adds two.
    ++(connect ? m_iConnects : m_iDisconnects);
}

void vHavokAiModule::ResetPathing() {
    m_Blockers.clear();
    m_QueuedPaths.clear();
    m_bPathFailure = false;
    m_iFailNext = 0;
    m_fGroundZ = 0.0f;
    m_bNoGround = false;
    m_iPathCalls = 0;
}

namespace {
// The distance from a point to the segment a-b in the plane, and the
// parameter of the nearest point.
float SegmentDistance(float ax, float ay, float bx, float by, float px, float py, float& t) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // When both ends are the same point, t stays 0 and the distance is measured to that point.
    t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float cx = ax + dx * t - px, cy = ay + dy * t - py;
    return std::sqrt(cx * cx + cy * cy);
}
}  // namespace

int vHavokAiModule::ComputePath(const hkvVec3& start, const hkvVec3& end, float radius, tagPATHFIND_POINT* out,
                                int maxPoints) {
    ++m_iPathCalls;
    if (!out || maxPoints < 2 || !std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y))
        return 0;
    if (m_bPathFailure) return 0;
    // Failures are used up before the queue is looked at, so a queued path survives a failed call.
    if (m_iFailNext > 0) {
        --m_iFailNext;
        return 0;
    }
    if (!m_QueuedPaths.empty()) {
        // A queued path serves one call, whatever the start and end, and is cut to the room in
        // out.
        const std::vector<tagPATHFIND_POINT> path = std::move(m_QueuedPaths.front());
        m_QueuedPaths.erase(m_QueuedPaths.begin());
        const int count = std::min(static_cast<int>(path.size()), maxPoints);
        for (int i = 0; i < count; ++i) out[i] = path[static_cast<std::size_t>(i)];
        return count;
    }
    int n = 0;
    out[n++] = {start.x, start.y};
    for (const Blocker& b : m_Blockers) {
        float t = 0.0f;
        const float d = SegmentDistance(start.x, start.y, end.x, end.y, b.x, b.y, t);
        // A path that just touches the widened circle is not blocked.
        if (d >= b.radius + radius) continue;
        // An end inside the blocker cannot be reached.
        if (std::hypot(end.x - b.x, end.y - b.y) < b.radius + radius) return 0;
        // A detour needs four points: start, two beside the blocker, end.
        if (maxPoints < 4) return 0;
        // Around the blocker: two points beside it, off the line's left.
        const float dx = end.x - start.x, dy = end.y - start.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        const float nx = len > 0.0f ? -dy / len : 1.0f, ny = len > 0.0f ? dx / len : 0.0f;
        const float off = b.radius + radius + 1.0f;
        const float ux = len > 0.0f ? dx / len : 0.0f, uy = len > 0.0f ? dy / len : 0.0f;
        // From (0,0) to (10,0) with a blocker at (5,0), both radii 1: off is 3, and the points are
        // (2,3) and (8,3).
        out[n++] = {b.x + nx * off - ux * off, b.y + ny * off - uy * off};
        out[n++] = {b.x + nx * off + ux * off, b.y + ny * off + uy * off};
        // Only the first blocker in list order that the line meets is rounded.
        break;
    }
    out[n++] = {end.x, end.y};
    return n;
}

bool vHavokAiModule::GetHeight(hkvVec3& point, float searchDistance) {
    // The ground must lie within searchDistance above or below the point; otherwise the point is
    // left unchanged.
    if (m_bNoGround || !std::isfinite(point.z) || std::fabs(point.z - m_fGroundZ) > searchDistance) return false;
    point.z = m_fGroundZ;
    return true;
}
