/*
 * Builds a one-colour grid and, independently of any grid, splits a directional light into six
 * axis colours.
 */
#include "Engine/VisLightGrid.h"

#include <algorithm>

VLightGrid_cl* VLightGrid_cl::CreateFullbrightLightGrid(const hkvVec3& boxMin, const hkvVec3& boxMax,
                                                        const hkvVec3& colour, float alpha) {
    auto* grid = new VLightGrid_cl("fullbright");
    grid->m_vMin = boxMin;
    grid->m_vMax = boxMax;
    grid->m_vColour = colour;
    grid->m_fAlpha = alpha;
    return grid;
}

void VLightGrid_cl::GetDirectionalLightColors(const hkvVec3& direction, const hkvVec3& light, const hkvVec3& ambient,
                                              hkvVec3 (&colours)[kColorCount]) {
    const hkvVec3 axes[kColorCount] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < kColorCount; ++i) {
        // For direction (0, 0, -1), +Z gives 1 and takes ambient + light; -Z gives -1, clamped to
        // 0, and keeps ambient. The direction needs unit length for this to be a cosine.
        const float facing = std::max(0.0f, -(axes[i].x * direction.x + axes[i].y * direction.y +
                                               axes[i].z * direction.z));
        colours[i] = ambient + light * facing;
    }
}
