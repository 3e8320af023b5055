#include "Physics/vHavokCharacterController.h"

V_IMPLEMENT_DYNAMIC(vHavokCharacterController, IVObjectComponent, &GetEngineModule())

vHavokCharacterController::vHavokCharacterController(float radius, float height)
    : m_fRadius(radius), m_fHeight(height) {}

vHavokCharacterController::~vHavokCharacterController() = default;

void vHavokCharacterController::SetOwner(VisTypedEngineObject_cl* owner) {
    if (auto* old = GetOwner(); old && old->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl))) {
        auto* entity = static_cast<VisBaseEntity_cl*>(old);
        if (entity->GetMotionController() == this) entity->SetMotionController(nullptr);
    }
    IVObjectComponent::SetOwner(owner);
    if (owner && owner->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl))) {
        auto* entity = static_cast<VisBaseEntity_cl*>(owner);
        entity->SetMotionController(this);
        m_vPosition = entity->GetPosition();
    }
}

void vHavokCharacterController::StepController(VisBaseEntity_cl& owner, float timeDelta) {
    const bool moves = m_bEnabled && m_bStepping;
    m_vVelocity.setZero();
    if (moves) {
        const hkvVec3& delta = owner.GetMotionDeltaWorldSpace();
        m_vPosition += delta;
        if (timeDelta > 0.0f) m_vVelocity = delta * (1.0f / timeDelta);
    }
    owner.ResetMotionDelta();
    if (moves) owner.SetPosition(m_vPosition);
}

void vHavokCharacterController::UpdateOwner() {
    VisTypedEngineObject_cl* owner = GetOwner();
    if (owner && owner->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl)))
        static_cast<VisBaseEntity_cl*>(owner)->SetPosition(m_vPosition);
}

void vHavokCharacterController::SetCollisionInfo(int layer, int group, int subsystem, int subsystemDontCollideWith) {
    m_iCollisionLayer = layer;
    m_iCollisionGroup = group;
    m_iSubsystem = subsystem;
    m_iSubsystemDontCollideWith = subsystemDontCollideWith;
}
