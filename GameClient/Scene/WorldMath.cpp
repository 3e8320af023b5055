/*
 * Builds a temporary box with its x and y sides moved out by the radius and tests the point
 * against that.
 */
#include "Scene/WorldMath.h"

#include "Engine/hkvAlignedBBox.h"

bool IsPointInBoxWithRadius(const hkvAlignedBBox& box, const float& radius, const hkvVec3& point) {
    const hkvAlignedBBox widened({box.m_vMin.x - radius, box.m_vMin.y - radius, box.m_vMin.z},
                                 {box.m_vMax.x + radius, box.m_vMax.y + radius, box.m_vMax.z});
    return widened.contains(point);
}
