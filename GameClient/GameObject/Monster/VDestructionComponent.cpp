/*
 * Counts time from the latest push until the fade completes the destruction.
 */
#include "GameObject/Monster/VDestructionComponent.h"

V_IMPLEMENT_DYNAMIC(VDestructionComponent, IVObjectComponent, &GetEngineModule())

void VDestructionComponent::ApplyForce(const hkvVec3& direction, float strength) {
    m_bForceApplied = true;
    m_vForce = direction;
    m_fStrength = strength;
    m_fElapsed = 0.0f;
}

void VDestructionComponent::Update(float dt) {
    if (!m_bForceApplied || m_bComplete) return;
    m_fElapsed += dt;
    // With the default duration 0, the first update after a push completes it.
    if (IsFadeOut()) m_bComplete = true;
}
