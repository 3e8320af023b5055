#include "Engine/VisStaticMeshInstance.h"

#include <algorithm>

#include "Physics/VisPhysicsRaycast.h"

namespace {
std::vector<VisStaticMeshInstance_cl*>& ElementTable() {
    static std::vector<VisStaticMeshInstance_cl*> table;
    return table;
}
}  // namespace

VisStaticMeshInstance_cl::VisStaticMeshInstance_cl(std::uint32_t id1, std::uint32_t id2, const hkvAlignedBBox& box,
                                                   std::string meshName, int submeshCount)
    : m_id1(id1), m_id2(id2), m_box(box), m_meshName(std::move(meshName)),
      m_submeshes(static_cast<std::size_t>(std::clamp(submeshCount, 0, 1024))) {
    ElementTable().push_back(this);
}

VisStaticMeshInstance_cl::~VisStaticMeshInstance_cl() {
    std::erase(ElementTable(), this);
    VisPhysicsRaycastWorld::Global().Remove(this);
}

VisStaticMeshInstance_cl* VisStaticMeshInstance_cl::FindElement(std::uint32_t id1, std::uint32_t id2) {
    for (VisStaticMeshInstance_cl* e : ElementTable())
        if (e->m_id1 == id1 && e->m_id2 == id2) return e;
    return nullptr;
}

bool VisStaticMeshInstance_cl::IsLive(const void* instance) {
    for (const VisStaticMeshInstance_cl* e : ElementTable())
        if (e == instance) return true;
    return false;
}
