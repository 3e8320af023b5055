// The trace line of the collision toolkit, against the world geometry of the
// loaded scene.
#include <cmath>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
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
    // Any value above 1 means a free line; starting at 2 lets a hit at the very end (t = 1) still
    // count as nearer.
    float t = 2.0f;
    const VisWorldSurface* surface = nullptr;
    int terrainIndex = -1;
    VisBaseEntity_cl* entity = nullptr;
};

// Tests the surfaces first and then the terrains, each replacing the hit only when strictly
// nearer, so a surface wins a tie with a terrain. It never sets the entity; TraceEntities does
// that afterwards.
FirstHit TraceFirstHit(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags) {
    FirstHit hit;
    // Only the exact value kTraceAll selects everything. Any other value with the ground bit is
    // limited to ground surfaces and terrains, and one without it hits nothing.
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
        // Each terrain is treated as a flat plane at its height, and these are the heights of the
        // two ends above it.
        const float z0 = start.z - terrain.m_fHeight;
        const float z1 = end.z - terrain.m_fHeight;
        // A positive product means both ends lie on the same side. A level line is skipped even
        // when it lies in the plane, since z0 - z1 would be zero below.
        if (z0 * z1 > 0.0f || start.z == end.z) continue;
        // A line from 30 above the plane to 10 below it gives 30 / (30 + 10) = 0.75, so it crosses
        // three quarters of the way along.
        const float t = z0 / (z0 - z1);
        if (t >= hit.t) continue;
        const float x = start.x + (end.x - start.x) * t;
        const float y = start.y + (end.y - start.y) * t;
        // The plane has no edge of its own, so the crossing counts only where the terrain covers
        // that point.
        if (!terrain.Covers(x, y)) continue;
        hit.t = t;
        hit.surface = nullptr;
        hit.terrainIndex = i;
    }
    return hit;
}

// The entity pass of the entity form: a live entity's trace box entered
// before the hit so far replaces it, unless the entity is ignored.
struct EntityPass {
    // Carries the trace through the context pointer of ForEachEntity, whose callback captures
    // nothing. The hit is the caller's own, so changes to it outlast the pass.
    hkvVec3 start;
    hkvVec3 d;
    const VisBaseEntity_cl* ignore[2];
    FirstHit* hit;
};

// Must run after TraceFirstHit, because it only improves on the hit handed in: an entity behind a
// wall is further along the line and changes nothing.
void TraceEntities(const hkvVec3& start, const hkvVec3& end, const VisBaseEntity_cl* ignoreA,
                   const VisBaseEntity_cl* ignoreB, FirstHit& hit) {
    EntityPass pass{start, end - start, {ignoreA, ignoreB}, &hit};
    VisGame_cl::ForEachEntity(
        [](VisBaseEntity_cl* entity, void* context) {
            EntityPass& p = *static_cast<EntityPass*>(context);
            if (entity == p.ignore[0] || entity == p.ignore[1]) return;
            hkvAlignedBBox box = entity->GetCustomTraceBBox();
            if (!box.isValid()) return;
            box.translate(entity->GetPosition());
            float t = 0.0f;
            if (!VisCollisionToolkit_cl::SegmentEntersBox(p.start, p.d, box, t) || t >= p.hit->t) return;
            p.hit->t = t;
            // The surface and terrain are cleared so that the hit names one thing only; FillInfo
            // would otherwise report the text of the wall behind the entity.
            p.hit->surface = nullptr;
            p.hit->terrainIndex = -1;
            p.hit->entity = entity;
        },
        &pass);
}

// Returns true for a free line, and then leaves info unwritten, so its detected flag keeps
// whatever value the caller gave it.
bool FillInfo(const hkvVec3& start, const hkvVec3& end, const FirstHit& hit, VisTraceLineInfo_t* info) {
    if (hit.t > 1.0f) return true;
    if (info) {
        info->detected = true;
        // Terrain is what remains when neither pointer is set, which holds because each new hit
        // resets the fields of the one it replaces.
        info->hitType = hit.entity    ? VisTraceLineInfo_t::HIT_ENTITY
                        : hit.surface ? VisTraceLineInfo_t::HIT_SURFACE
                                      : VisTraceLineInfo_t::HIT_TERRAIN;
        if (hit.surface) info->userText = hit.surface->userText;
        else info->userText.clear();
        info->terrainIndex = hit.terrainIndex;
        info->hitEntity = hit.entity;
        info->touchPoint = {start.x + (end.x - start.x) * hit.t, start.y + (end.y - start.y) * hit.t,
                            start.z + (end.z - start.z) * hit.t};
        const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
        // The parameter is a share of the line, so the distance is the full length times it: a
        // line of 200 hit at 0.25 gives 50.
        info->distance = std::sqrt(dx * dx + dy * dy + dz * dz) * hit.t;
    }
    return false;
}

}  // namespace

bool VisCollisionToolkit_cl::TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags,
                                       VisTraceLineInfo_t* info) const {
    return FillInfo(start, end, TraceFirstHit(start, end, collisionFlags), info);
}

bool VisCollisionToolkit_cl::TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags,
                                       const VisBaseEntity_cl* ignoreA, const VisBaseEntity_cl* ignoreB,
                                       VisTraceLineInfo_t* info) const {
    FirstHit hit = TraceFirstHit(start, end, collisionFlags);
    // Entities are tested only in a full trace; with any other flags the two ignored entities have
    // no effect.
    if (collisionFlags == kTraceAll) TraceEntities(start, end, ignoreA, ignoreB, hit);
    return FillInfo(start, end, hit, info);
}

bool VisCollisionToolkit_cl::TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags,
                                       hkvVec3& touchPoint) const {
    const FirstHit hit = TraceFirstHit(start, end, collisionFlags);
    // The touch point is written only on a hit.
    if (hit.t > 1.0f) return true;
    touchPoint = {start.x + (end.x - start.x) * hit.t, start.y + (end.y - start.y) * hit.t,
                  start.z + (end.z - start.z) * hit.t};
    return false;
}
