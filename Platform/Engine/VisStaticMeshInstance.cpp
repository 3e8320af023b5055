/*
 * Builds placed meshes with their sub-meshes, and keeps a process-wide table of the live ones for
 * lookup by name, identifiers or address. Each constructor ends up in the first one, which enters
 * the instance in the table and in VLiveObjects; the destructor undoes both. Instances and
 * visibility zones point at each other, so both sides are changed together.
 */
#include "Engine/VisStaticMeshInstance.h"

#include <algorithm>
#include <cmath>

#include "Engine/VKeepSurfaces.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VisSceneManager.h"
#include "Engine/VisVisibilityZone.h"
#include "Physics/VisPhysicsRaycast.h"

namespace {
std::vector<VisStaticMeshInstance_cl*>& ElementTable() {
    static std::vector<VisStaticMeshInstance_cl*> table;
    return table;
}
}  // namespace

VisSurface_cl::VisSurface_cl(std::string name) : m_name(std::move(name)) {
    VLiveObjects::Add(this, VLiveObjects::Surface);
}

// A saved state is keyed by the surface's address: it goes with the surface,
// so a later surface at the same address never finds it.
VisSurface_cl::~VisSurface_cl() {
    // Must happen while the address still belongs to this surface.
    VKeepSurfaces::GetInstance().Remove(this);
    VLiveObjects::Remove(this);
}

VisStaticMeshInstance_cl::VisStaticMeshInstance_cl(std::uint32_t id1, std::uint32_t id2, const hkvAlignedBBox& box,
                                                   std::string meshName, int submeshCount)
    : m_id1(id1), m_id2(id2), m_box(box), m_meshName(std::move(meshName)) {
    // A negative count gives no sub-meshes and 5000 gives 1024. Names are built from m_meshName
    // because the parameter has already been moved from.
    const int count = std::clamp(submeshCount, 0, 1024);
    m_submeshes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_submeshes.push_back(std::make_unique<VisStaticSubmeshInstance_cl>(m_meshName + "_" + std::to_string(i)));
    ElementTable().push_back(this);
    VLiveObjects::Add(this, VLiveObjects::StaticMeshInstance);
}

VisStaticMeshInstance_cl::VisStaticMeshInstance_cl(const char* name, int submeshCount)
    : VisStaticMeshInstance_cl(0, 0, hkvAlignedBBox(), name ? name : "", submeshCount) {
    m_iCollisionBitmask = 0xFFFFFFFFu;
}

// Delegates with no sub-meshes, then adds one per name, so it also gets the all-ones collision
// bitmask. Names after the first 1024 are dropped.
VisStaticMeshInstance_cl::VisStaticMeshInstance_cl(const char* name, const std::vector<std::string>& surfaceNames)
    : VisStaticMeshInstance_cl(name, 0) {
    for (const std::string& surface : surfaceNames) {
        if (m_submeshes.size() >= 1024) break;
        m_submeshes.push_back(std::make_unique<VisStaticSubmeshInstance_cl>(surface));
    }
}

VisStaticMeshInstance_cl* VisStaticMeshInstance_cl::SearchByName(const char* meshName) {
    if (!meshName) return nullptr;
    for (VisStaticMeshInstance_cl* e : ElementTable())
        if (e->m_meshName == meshName) return e;
    return nullptr;
}

VisStaticMeshInstance_cl::~VisStaticMeshInstance_cl() {
    // Zones hold plain pointers to the instance, so it has to leave them before its memory goes.
    // The sub-meshes and their surfaces are destroyed after this body, as members.
    RemoveFromAllVisibilityZones();
    VLiveObjects::Remove(this);
    std::erase(ElementTable(), this);
    VisPhysicsRaycastWorld::Global().Remove(this);
}

// Instances placed by name all carry identifiers 0 and 0, so asking for that pair gives the oldest
// live one of them.
VisStaticMeshInstance_cl* VisStaticMeshInstance_cl::FindElement(std::uint32_t id1, std::uint32_t id2) {
    for (VisStaticMeshInstance_cl* e : ElementTable())
        if (e->m_id1 == id1 && e->m_id2 == id2) return e;
    return nullptr;
}

// Only addresses are compared and the argument is never dereferenced, so a pointer to a freed
// instance may be passed.
bool VisStaticMeshInstance_cl::IsLive(const void* instance) {
    for (const VisStaticMeshInstance_cl* e : ElementTable())
        if (e == instance) return true;
    return false;
}

bool VisStaticMeshTransform::IsIdentity(float epsilon) const {
    static constexpr float kIdentity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    // The negated test makes a NaN element count as not identity.
    for (int i = 0; i < 9; ++i)
        if (!(std::fabs(rotation[i] - kIdentity[i]) <= epsilon)) return false;
    return std::fabs(translation.x) <= epsilon && std::fabs(translation.y) <= epsilon &&
           std::fabs(translation.z) <= epsilon;
}

void VisStaticMeshInstance_cl::SetTransform(const VisStaticMeshTransform& transform, float identityEpsilon) {
    m_transform = transform;
    m_bIdentityTransform = transform.IsIdentity(identityEpsilon);
}

// Only adds zones: after a move, call RemoveFromAllVisibilityZones first, or the zones of the old
// place stay. The box is shifted by the translation alone.
void VisStaticMeshInstance_cl::AssignToVisibilityZones() {
    hkvAlignedBBox placed = m_box;
    if (placed.isValid()) {
        placed.translate(m_transform.translation);
    } else {
        // Without a valid box the mesh is treated as a single point, with minimum and maximum both
        // at its position.
        placed.set(m_transform.translation, m_transform.translation);
    }
    VisSceneManager_cl& scene = Vision::GetSceneManager();
    for (int i = 0; i < scene.GetVisibilityZoneCount(); ++i) {
        VisVisibilityZone_cl* zone = scene.GetVisibilityZone(i);
        // Skipping a zone that already has the instance keeps repeated calls from entering it
        // twice in either list.
        if (!zone->GetBoundingBox().overlaps(placed) || zone->HasStaticGeometryInstance(this)) continue;
        zone->m_meshes.push_back(this);
        m_zones.push_back(zone);
    }
}

void VisStaticMeshInstance_cl::RemoveFromAllVisibilityZones() {
    for (VisVisibilityZone_cl* zone : m_zones) std::erase(zone->m_meshes, this);
    m_zones.clear();
}
