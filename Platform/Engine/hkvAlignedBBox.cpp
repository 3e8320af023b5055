// Ray entry into an axis-aligned box.
#include "Engine/hkvAlignedBBox.h"

#include <algorithm>
#include <utility>

// Clips the ray against one pair of faces per axis, narrowing the span t0..t1 until it empties or
// the three axes are done. The fraction counts in multiples of dir, which need not be unit length:
// for the box 0..1, start (-1, 0.5, 0.5) and dir (2, 0, 0) give 0.5. The out values are written
// only on a hit.
bool hkvAlignedBBox::getRayIntersection(const hkvVec3& start, const hkvVec3& dir, float* outFraction,
                                        hkvVec3* outPoint, hkvVec3* outNormal) const {
    if (!isValid()) return false;
    float t0 = 0.0f, t1 = FLT_MAX;
    int entryAxis = -1;
    float entrySign = 0.0f;
    const float from[3] = {start.x, start.y, start.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {m_vMin.x, m_vMin.y, m_vMin.z};
    const float hi[3] = {m_vMax.x, m_vMax.y, m_vMax.z};
    for (int i = 0; i < 3; ++i) {
        // A zero component would divide 0 by 0 for a start lying on a face, so a parallel ray is
        // tested by position alone.
        if (d[i] == 0.0f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - from[i]) / d[i];
        float tb = (hi[i] - from[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        // A start inside gives a negative ta, which leaves entryAxis at -1 and the normal zero. On
        // a tie the earlier axis keeps the normal.
        if (ta > t0) {
            // Entering through the low face while moving up, the high face
            // while moving down.
            entryAxis = i;
            entrySign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    if (outFraction) *outFraction = t0;
    if (outPoint) *outPoint = start + dir * t0;
    if (outNormal) {
        *outNormal = hkvVec3(0, 0, 0);
        if (entryAxis == 0) outNormal->x = entrySign;
        if (entryAxis == 1) outNormal->y = entrySign;
        if (entryAxis == 2) outNormal->z = entrySign;
    }
    return true;
}
