#include "Engine/VisWorldGeometry.h"

#include <cmath>

VTerrainManager& VTerrainManager::GlobalManager() {
    static VTerrainManager manager;
    return manager;
}

const VTerrain* VTerrainManager::GetTerrain(int index) const {
    if (index < 0 || index >= GetTerrainCount()) return nullptr;
    return &m_Terrains[static_cast<std::size_t>(index)];
}

VisWorldGeometry& VisWorldGeometry::Global() {
    static VisWorldGeometry geometry;
    return geometry;
}

void VTerrain::GetSectorCoords(float x, float y, int& column, int& row, float& offsetX, float& offsetY) const {
    const float size = m_fSectorSize > 0.0f ? m_fSectorSize : 1.0f;
    const float lx = x - m_fMinX;
    const float ly = y - m_fMinY;
    column = static_cast<int>(std::floor(lx / size));
    row = static_cast<int>(std::floor(ly / size));
    offsetX = lx - static_cast<float>(column) * size;
    offsetY = ly - static_cast<float>(row) * size;
    // Rounding can leave the offset just outside the sector.
    if (offsetX < 0.0f) { --column; offsetX += size; }
    if (offsetX >= size) { ++column; offsetX -= size; }
    if (offsetY < 0.0f) { --row; offsetY += size; }
    if (offsetY >= size) { ++row; offsetY -= size; }
}

bool VTerrain::IntersectSector(int column0, int row0, float offX0, float offY0, float z0, int column1, int row1,
                               float offX1, float offY1, float z1, hkvVec3& hit) const {
    // The terrain is level: the segment crosses it where its height passes
    // the terrain's height.
    if ((z0 - m_fHeight) * (z1 - m_fHeight) > 0.0f || z0 == z1) return false;
    const float t = (z0 - m_fHeight) / (z0 - z1);
    const float size = m_fSectorSize > 0.0f ? m_fSectorSize : 1.0f;
    const float x0 = m_fMinX + static_cast<float>(column0) * size + offX0;
    const float y0 = m_fMinY + static_cast<float>(row0) * size + offY0;
    const float x1 = m_fMinX + static_cast<float>(column1) * size + offX1;
    const float y1 = m_fMinY + static_cast<float>(row1) * size + offY1;
    const float x = x0 + (x1 - x0) * t;
    const float y = y0 + (y1 - y0) * t;
    if (!Covers(x, y)) return false;
    hit = {x, y, m_fHeight};
    return true;
}

int VTerrain::GetMaterialIDAtWorldPos(const hkvVec3& p) const {
    int material = m_iBaseMaterial;
    for (const VTerrainMaterialArea& area : m_Materials)
        if (p.x >= area.minX && p.x <= area.maxX && p.y >= area.minY && p.y <= area.maxY) material = area.materialId;
    return material;
}
