#include "Engine/VisVisibilityZone.h"

#include <algorithm>

#include "Engine/VisStaticMeshInstance.h"

VisVisibilityZone_cl::~VisVisibilityZone_cl() {
    for (VisStaticMeshInstance_cl* mesh : std::vector<VisStaticMeshInstance_cl*>(m_meshes)) std::erase(mesh->m_zones, this);
}

bool VisVisibilityZone_cl::HasStaticGeometryInstance(const VisStaticMeshInstance_cl* mesh) const {
    return std::find(m_meshes.begin(), m_meshes.end(), mesh) != m_meshes.end();
}
