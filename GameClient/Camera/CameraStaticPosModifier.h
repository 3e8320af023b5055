/*
 * Pins the camera to fixed values: SetPosition stores a position and a look-at point, and an
 * enabled Update copies both into the owner camera, replacing what it held.
 */
#pragma once
// The static camera (mode 2): holds a fixed position and look-at target,
// which CLogicCamera_cl::SetStaticCamera writes.
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraModifierBase_cl.h"
#include "Engine/hkvMath.h"

class CameraStaticPosModifier : public CameraModifierBase_cl {
public:
    using CameraModifierBase_cl::CameraModifierBase_cl;
    void Update(float) override {
        // While disabled or without an owner, the camera keeps its current values.
        if (!IsEnabled() || !m_pOwner) return;
        m_pOwner->m_vPosition = m_vPosition;
        m_pOwner->m_vTarget = m_vTarget;
    }
    void SetPosition(const hkvVec3& position, const hkvVec3& target) {
        m_vPosition = position;
        m_vTarget = target;
    }
    const hkvVec3& GetPosition() const { return m_vPosition; }
    const hkvVec3& GetTarget() const { return m_vTarget; }

private:
    hkvVec3 m_vPosition, m_vTarget;
};
