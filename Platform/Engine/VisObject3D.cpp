#include "Engine/VisObject3D.h"

#include <algorithm>

V_IMPLEMENT_DYNCREATE(VisObject3D_cl, VisTypedEngineObject_cl, &GetEngineModule())

// The engine's own creatable classes are known from the start, as those of
// the engine module are once it is loaded: game code creates them by name.
namespace {
[[maybe_unused]] const bool kVisObject3D_clRegistered = V_REGISTER_CLASS(VisObject3D_cl);
}  // namespace

VisObject3D_cl::~VisObject3D_cl() {
    DetachFromParent();
    for (VisObject3D_cl* child : std::vector<VisObject3D_cl*>(m_children)) child->DetachFromParent();
}

hkvVec3 VisObject3D_cl::GetAttachedPosition() const { return m_pParent->GetPosition() + m_position; }

void VisObject3D_cl::SetPosition(const hkvVec3& position) {
    m_position = m_pParent ? position - m_pParent->GetPosition() : position;
}

void VisObject3D_cl::AttachToParent(VisObject3D_cl* parent) {
    if (parent == m_pParent) return;
    if (!parent) {
        DetachFromParent();
        return;
    }
    // A parent chain never loops back to this object.
    for (const VisObject3D_cl* p = parent; p; p = p->m_pParent)
        if (p == this) return;
    const hkvVec3 world = GetPosition();
    DetachFromParent();
    m_pParent = parent;
    parent->m_children.push_back(this);
    SetPosition(world);
}

void VisObject3D_cl::DetachFromParent() {
    if (!m_pParent) return;
    const hkvVec3 world = GetPosition();
    std::erase(m_pParent->m_children, this);
    m_pParent = nullptr;
    m_position = world;
}
