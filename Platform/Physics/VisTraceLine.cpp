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

}  // namespace

bool VisCollisionToolkit_cl::TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags,
                                       VisTraceLineInfo_t* info) const {
    const bool all = collisionFlags == kTraceAll;
    const bool ground = (collisionFlags & kTraceGround) != 0;
    if (!all && !ground) return true;
    float best = 2.0f;
    VisTraceLineInfo_t hit;
    const VisWorldGeometry& geometry = VisWorldGeometry::Global();
    for (const VisWorldSurface& surface : geometry.m_Surfaces) {
        if (!all && !surface.ground) continue;
        float t = 0.0f;
        if (!SegmentBox(start, end, surface.box, t) || t >= best) continue;
        best = t;
        hit.hitType = VisTraceLineInfo_t::HIT_SURFACE;
        hit.userText = surface.userText;
        hit.terrainIndex = -1;
    }
    const VTerrainManager& terrains = VTerrainManager::GlobalManager();
    for (int i = 0; i < terrains.GetTerrainCount(); ++i) {
        const VTerrain& terrain = *terrains.GetTerrain(i);
        const float z0 = start.z - terrain.m_fHeight;
        const float z1 = end.z - terrain.m_fHeight;
        if (z0 * z1 > 0.0f || start.z == end.z) continue;
        const float t = z0 / (z0 - z1);
        if (t >= best) continue;
        const float x = start.x + (end.x - start.x) * t;
        const float y = start.y + (end.y - start.y) * t;
        if (!terrain.Covers(x, y)) continue;
        best = t;
        hit.hitType = VisTraceLineInfo_t::HIT_TERRAIN;
        hit.userText.clear();
        hit.terrainIndex = i;
    }
    if (best > 1.0f) return true;
    if (info) {
        *info = std::move(hit);
        info->detected = true;
        info->touchPoint = {start.x + (end.x - start.x) * best, start.y + (end.y - start.y) * best,
                            start.z + (end.z - start.z) * best};
        const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
        info->distance = std::sqrt(dx * dx + dy * dy + dz * dz) * best;
    }
    return false;
}
