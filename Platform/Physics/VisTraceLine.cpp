// The trace line of the collision toolkit, against the world geometry of the
// loaded scene.
#include <cmath>

#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisWorldGeometry.h"
#include "Physics/VisPhysicsRaycast.h"

namespace {

// The segment's entry parameter into the box; false when it misses.
bool SegmentBox(const hkvVec3& a, const hkvVec3& b, const hkvAlignedBBox& box, float& tHit) {
    return box.getRayIntersection(a, b - a, &tHit) && tHit <= 1.0f;
}

// The first hit along the line: its parameter (above 1 when the line is
// free) and the surface or terrain hit.
struct FirstHit {
    float t = 2.0f;
    const VisWorldSurface* surface = nullptr;
    int terrainIndex = -1;
};

FirstHit TraceFirstHit(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags) {
    FirstHit hit;
    const bool all = collisionFlags == VisCollisionToolkit_cl::kTraceAll;
    const bool ground = (collisionFlags & VisCollisionToolkit_cl::kTraceGround) != 0;
    if (!all && !ground) return hit;
    const VisWorldGeometry& geometry = VisWorldGeometry::Global();
    for (const VisWorldSurface& surface : geometry.m_Surfaces) {
        if (!all && !surface.ground) continue;
        float t = 0.0f;
        if (!SegmentBox(start, end, surface.box, t) || t >= hit.t) continue;
        hit.t = t;
        hit.surface = &surface;
        hit.terrainIndex = -1;
    }
    const VTerrainManager& terrains = VTerrainManager::GlobalManager();
    for (int i = 0; i < terrains.GetTerrainCount(); ++i) {
        const VTerrain& terrain = *terrains.GetTerrain(i);
        const float z0 = start.z - terrain.m_fHeight;
        const float z1 = end.z - terrain.m_fHeight;
        if (z0 * z1 > 0.0f || start.z == end.z) continue;
        const float t = z0 / (z0 - z1);
        if (t >= hit.t) continue;
        const float x = start.x + (end.x - start.x) * t;
        const float y = start.y + (end.y - start.y) * t;
        if (!terrain.Covers(x, y)) continue;
        hit.t = t;
        hit.surface = nullptr;
        hit.terrainIndex = i;
    }
    return hit;
}

}  // namespace

bool VisCollisionToolkit_cl::TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags,
                                       VisTraceLineInfo_t* info) const {
    const FirstHit hit = TraceFirstHit(start, end, collisionFlags);
    if (hit.t > 1.0f) return true;
    if (info) {
        info->detected = true;
        info->hitType = hit.surface ? VisTraceLineInfo_t::HIT_SURFACE : VisTraceLineInfo_t::HIT_TERRAIN;
        if (hit.surface) info->userText = hit.surface->userText;
        else info->userText.clear();
        info->terrainIndex = hit.terrainIndex;
        info->touchPoint = {start.x + (end.x - start.x) * hit.t, start.y + (end.y - start.y) * hit.t,
                            start.z + (end.z - start.z) * hit.t};
        const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
        info->distance = std::sqrt(dx * dx + dy * dy + dz * dz) * hit.t;
    }
    return false;
}

bool VisCollisionToolkit_cl::TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags,
                                       hkvVec3& touchPoint) const {
    const FirstHit hit = TraceFirstHit(start, end, collisionFlags);
    if (hit.t > 1.0f) return true;
    touchPoint = {start.x + (end.x - start.x) * hit.t, start.y + (end.y - start.y) * hit.t,
                  start.z + (end.z - start.z) * hit.t};
    return false;
}
