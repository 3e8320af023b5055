#include "GamePlugin/CMover.h"

#include "Physics/vHavokCharacterController.h"

V_IMPLEMENT_DYNCREATE(CMover, VisBaseEntity_cl, &GetEngineModule())

// Above the range the server hands out, below the scripts' counter.
std::uint32_t CMover::m_sCreateMonsterID = 4200000000u;

CMover::CMover() = default;
CMover::~CMover() = default;

void CMover::SetupPhysicsAndBound(float radius, float height, float scale) {
    if (GetPhysicsControl()) RemoveComponent(m_spPhysicsControl.GetPtr());
    m_fCollisionRadius = radius * scale;
    m_fCollisionHeight = height * scale;
    m_spPhysicsControl = new vHavokCharacterController(m_fCollisionRadius, m_fCollisionHeight);
    AddComponent(m_spPhysicsControl.GetPtr());
}

vHavokCharacterController* CMover::GetPhysicsControl() const {
    vHavokCharacterController* controller = m_spPhysicsControl.GetPtr();
    return controller && controller->GetOwner() == this ? controller : nullptr;
}

float CMover::IsCollision(const CMover* other, float margin) const {
    if (!other) return 0.0f;
    const float overlap = m_fCollisionRadius + other->m_fCollisionRadius + margin -
                          GetPosition().getDistanceToXY(other->GetPosition());
    return overlap > 0.0f ? overlap : 0.0f;
}

void CMover::SetHitCylinder(float radius, float height) {
    m_bHitCylinder = true;
    m_fHitCylinderRadius = radius;
    m_fHitCylinderHeight = height;
}

void CMover::RegisterHitCollision(const char* boneName, float radius, int hitPart, const hkvVec3& offset) {
    m_HitCollisions.push_back({boneName ? boneName : "", radius, hitPart, offset});
}
