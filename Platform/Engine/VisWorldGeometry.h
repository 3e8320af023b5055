#pragma once
// The collision geometry of the loaded world, which the trace lines test:
// level terrains (a height over a rectangle, cut into square sectors, with a
// material map of rectangles over a base material) and box surfaces, each
// with a user text. A surface marked as not ground is seen only by the
// traces of every kind.
#include <string>
#include <vector>

#include "Engine/hkvAlignedBBox.h"

struct VTerrainMaterialArea {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    int materialId = 0;
};

class VTerrain {
public:
    float m_fMinX = 0, m_fMinY = 0, m_fMaxX = 0, m_fMaxY = 0;
    float m_fHeight = 0;
    float m_fSectorSize = 1000.0f;
    int m_iBaseMaterial = 0;
    std::vector<VTerrainMaterialArea> m_Materials;  // the last one that covers a point wins

    bool Covers(float x, float y) const { return x >= m_fMinX && x <= m_fMaxX && y >= m_fMinY && y <= m_fMaxY; }
    // The sector of a world position: column and row, and the offset inside
    // that sector (an offset below 0 moves to the previous sector, one at or
    // above the sector size to the next).
    void GetSectorCoords(float x, float y, int& column, int& row, float& offsetX, float& offsetY) const;
    // The accurate intersection of a segment with the terrain, from sector
    // coordinates of its two ends; true with the hit point.
    bool IntersectSector(int column0, int row0, float offX0, float offY0, float z0, int column1, int row1,
                         float offX1, float offY1, float z1, hkvVec3& hit) const;
    int GetMaterialIDAtWorldPos(const hkvVec3& position) const;
};

struct VisWorldSurface {
    hkvAlignedBBox box;
    std::string userText;
    bool ground = true;
};

class VTerrainManager {
public:
    static VTerrainManager& GlobalManager();
    int GetTerrainCount() const { return static_cast<int>(m_Terrains.size()); }
    // Null for an index out of range.
    const VTerrain* GetTerrain(int index) const;
    std::vector<VTerrain> m_Terrains;
};

class VisWorldGeometry {
public:
    static VisWorldGeometry& Global();
    std::vector<VisWorldSurface> m_Surfaces;
    void Clear() {
        m_Surfaces.clear();
        VTerrainManager::GlobalManager().m_Terrains.clear();
    }
};
