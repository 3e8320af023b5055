// The trace line against entity boxes.
#include <algorithm>
#include <cmath>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisCollection.h"
#include "Engine/VisCollisionToolkit.h"

// Narrows the range tMin..tMax of t axis by axis to the part where the segment lies between the
// box's two planes; the box is hit when a common range is left. Starting at x = 0 with d.x = 10, a
// box from 2 to 4 gives 0.2..0.4, so tHit is 0.2 if the other axes agree.
bool VisCollisionToolkit_cl::SegmentEntersBox(const hkvVec3& start, const hkvVec3& d, const hkvAlignedBBox& box,
                                              float& tHit) {
    float tMin = 0.0f;
    float tMax = 1.0f;
    const float s[3] = {start.x, start.y, start.z};
    const float v[3] = {d.x, d.y, d.z};
    const float lo[3] = {box.m_vMin.x, box.m_vMin.y, box.m_vMin.z};
    const float hi[3] = {box.m_vMax.x, box.m_vMax.y, box.m_vMax.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A segment parallel to this axis never crosses its planes, and the divisions below need a
        // nonzero v. It misses when it starts outside them; otherwise the axis sets no limit.
        if (std::fabs(v[axis]) < 1e-12f) {
            if (s[axis] < lo[axis] || s[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - s[axis]) / v[axis];
        float t2 = (hi[axis] - s[axis]) / v[axis];
        // Going in the negative direction meets the high plane first, so the swap keeps t1 as the
        // entry and t2 as the exit.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // tMin began at 0, so a start inside the box gives tHit 0.
    tHit = tMin;
    return true;
}

int VisCollisionToolkit_cl::TraceLineEntities(const hkvVec3& start, const hkvVec3& end,
                                              const VisEntityCollection_cl& entities,
                                              std::vector<VisTraceEntityHit_t>& hits) {
    hits.clear();
    const hkvVec3 d = end - start;
    const float length = d.getLength();
    if (!std::isfinite(length)) return 0;
    for (int i = 0; i < entities.GetNumEntries(); ++i) {
        VisBaseEntity_cl* entity = entities.GetEntry(i);
        if (!entity) continue;
        hkvAlignedBBox box = entity->GetCustomTraceBBox();
        if (!box.isValid()) continue;
        // The box is a local copy, so moving it to the entity's position leaves the entity's own
        // box alone.
        box.translate(entity->GetPosition());
        float t = 0.0f;
        if (!SegmentEntersBox(start, d, box, t)) continue;
        hits.push_back({entity, t * length, start + d * t});
    }
    // Nearest first, equal distances in collection order: an insertion sort,
    // which needs no buffer (the scene's pick traces every frame; the hits
    // are few).
    for (std::size_t i = 1; i < hits.size(); ++i) {
        const VisTraceEntityHit_t hit = hits[i];
        std::size_t at = i;
        for (; at > 0 && hit.distance < hits[at - 1].distance; --at) hits[at] = hits[at - 1];
        hits[at] = hit;
    }
    return static_cast<int>(hits.size());
}
