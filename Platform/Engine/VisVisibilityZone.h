#pragma once
// The scene's visibility zones: boxes that placed static meshes are sorted
// into (a mesh is seen from the zones it is in), and the visibility object,
// the point the scene judges visibility from while one is set (the main
// camera's otherwise). Nothing is drawn; the sorting and the object are kept
// as set.
#include <vector>

#include "Engine/hkvAlignedBBox.h"

class VisStaticMeshInstance_cl;

class VisVisibilityZone_cl {
public:
    explicit VisVisibilityZone_cl(const hkvAlignedBBox& box) : m_box(box) {}
    // Its meshes leave it.
    ~VisVisibilityZone_cl();
    VisVisibilityZone_cl(const VisVisibilityZone_cl&) = delete;
    VisVisibilityZone_cl& operator=(const VisVisibilityZone_cl&) = delete;

    const hkvAlignedBBox& GetBoundingBox() const { return m_box; }
    int GetStaticGeometryInstanceCount() const { return static_cast<int>(m_meshes.size()); }
    bool HasStaticGeometryInstance(const VisStaticMeshInstance_cl* mesh) const;

private:
    friend class VisStaticMeshInstance_cl;
    hkvAlignedBBox m_box;
    std::vector<VisStaticMeshInstance_cl*> m_meshes;  // not owned; each leaves on its end
};

// A point to judge visibility from, placed by its owner.
class VisVisibilityObject_cl {
public:
    const hkvVec3& GetPosition() const { return m_vPosition; }
    void SetPosition(const hkvVec3& position) { m_vPosition = position; }

private:
    hkvVec3 m_vPosition;
};
