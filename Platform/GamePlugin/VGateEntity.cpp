#include "GamePlugin/VGateEntity.h"

#include <algorithm>

#include "Physics/VisPhysicsRaycast.h"

namespace {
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

VGateEntity_cl* VGateEntity_cl::GetTargetGate() { return g_pTargetGate; }
void VGateEntity_cl::SetTargetGate(VGateEntity_cl* gate) { g_pTargetGate = gate; }

const std::vector<VGateEntity_cl*>& VGateEntity_cl::GetAll() { return Gates(); }

VGateEntity_cl* VGateEntity_cl::CollisionGateEntity(const hkvVec3& start, const hkvVec3& end, hkvVec3* impact) {
    VGateEntity_cl* nearest = nullptr;
    float best = 2.0f;
    hkvVec3 point;
    for (VGateEntity_cl* gate : Gates()) {
        float t = 0.0f;
        hkvVec3 p;
        if (!VisRayBoxEntry(gate->GetWorldBox(), start, end - start, &t, &p) || t > 1.0f || t >= best) continue;
        best = t;
        point = p;
        nearest = gate;
    }
    if (nearest && impact) *impact = point;
    return nearest;
}
