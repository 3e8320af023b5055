/*
 * Finds the nearest gate that a segment crosses, and moves surface drawing settings in and out of
 * VKeepSurfaces. Gates join a shared list on construction and leave it in their destructor, and
 * the scene manager's gate test walks that list. Alpha static entities are independent of it:
 * activating one saves the settings of its surfaces, and deactivating or destroying it puts them
 * back.
 */
#include "GamePlugin/VGateEntity.h"

#include <algorithm>

#include "Engine/VKeepSurfaces.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "Physics/VisPhysicsRaycast.h"

namespace {
// The list is built on first use, so a gate constructed during static initialization already finds
// it ready.
std::vector<VGateEntity_cl*>& Gates() {
    static std::vector<VGateEntity_cl*> gates;
    return gates;
}
VGateEntity_cl* g_pTargetGate = nullptr;
}  // namespace

VGateEntity_cl::VGateEntity_cl(const hkvAlignedBBox& box, unsigned meshFlags) : m_box(box), m_iMeshFlags(meshFlags) {
    Gates().push_back(this);
}

VGateEntity_cl::~VGateEntity_cl() {
    std::erase(Gates(), this);
    if (g_pTargetGate == this) g_pTargetGate = nullptr;
}

// The target gate lives beside the gate list (not in the manager), so a gate
// freed during program exit never reaches a manager destroyed before it.
VGateEntity_cl* VGamePlugInSceneManager::GetTargetGate() const { return g_pTargetGate; }
void VGamePlugInSceneManager::SetTargetGate(VGateEntity_cl* gate) { g_pTargetGate = gate; }

const std::vector<VGateEntity_cl*>& VGateEntity_cl::GetAll() { return Gates(); }

VGateEntity_cl* VGamePlugInSceneManager::CollisionGateEntity(const hkvVec3& start, const hkvVec3& end,
                                                             hkvVec3* impact) const {
    VGateEntity_cl* nearest = nullptr;
    // Hits count only up to t = 1, the segment's end, so 2 means none yet. With hits at 0.7 and
    // then 0.3 the second wins; on a tie the gate created earlier stays.
    float best = 2.0f;
    hkvVec3 point;
    for (VGateEntity_cl* gate : Gates()) {
        float t = 0.0f;
        hkvVec3 p;
        if (!gate->GetWorldBox().getRayIntersection(start, end - start, &t, &p) || t > 1.0f || t >= best) continue;
        best = t;
        point = p;
        nearest = gate;
    }
    if (nearest && impact) *impact = point;
    return nearest;
}

V_IMPLEMENT_DYNCREATE(VAlphaStaticEntity_cl, VisBaseEntity_cl, &GetEngineModule())

VAlphaStaticEntity_cl::VAlphaStaticEntity_cl() = default;

// Runs while m_surfaces still exists, so no kept entry outlives the surface whose pointer is its
// key.
VAlphaStaticEntity_cl::~VAlphaStaticEntity_cl() { SetActive(false); }

bool VAlphaStaticEntity_cl::AddSurface(const char* name) {
    if (GetSurfaceCount() >= kMaxSurfaces) return false;
    m_surfaces.push_back(std::make_unique<VisSurface_cl>(name ? name : ""));
    // A surface added to an active entity missed the loop in SetActive, so its settings are kept
    // here.
    if (m_bActive) VKeepSurfaces::GetInstance().Set(m_surfaces.back().get());
    return true;
}

void VAlphaStaticEntity_cl::SetActive(bool active) {
    if (active == m_bActive) return;
    m_bActive = active;
    VKeepSurfaces& keep = VKeepSurfaces::GetInstance();
    for (const auto& surface : m_surfaces) {
        if (active) {
            keep.Set(surface.get());
            continue;
        }
        if (const VisSurfaceSettings* saved = keep.Get(surface.get())) {
            // The cast assigns only the settings base, leaving the rest of the surface alone.
            static_cast<VisSurfaceSettings&>(*surface) = *saved;
            keep.Remove(surface.get());
        }
    }
}

void VAlphaStaticEntity_cl::SetActive_Depth(bool on) {
    m_bDepth = on;
    AppearanceJournal::Add("SetActive_Depth %d %u", on ? 1 : 0, static_cast<unsigned>(GetEntityNumber()));
}
