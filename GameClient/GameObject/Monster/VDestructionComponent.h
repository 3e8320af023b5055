#pragma once
// The destruction of a destructible monster: a push breaks it into pieces
// (ApplyForce), and the pieces fade out once the fade time has run after the
// push; then the destruction is complete.
#include "Engine/VisObjectComponent.h"
#include "Engine/hkvMath.h"

class VDestructionComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VDestructionComponent)

public:
    explicit VDestructionComponent(int kind = 0) : m_iKind(kind) {}
    int GetKind() const { return m_iKind; }
    bool IsComplete() const { return m_bComplete; }
    void SetComplete(bool complete) { m_bComplete = complete; }
    // How long the pieces take to fade after the push (seconds).
    float GetDuration() const { return m_fDuration; }
    void SetDuration(float seconds) { m_fDuration = seconds; }
    // The push that breaks the object: its direction and strength.
    void ApplyForce(const hkvVec3& direction, float strength);
    bool IsForceApplied() const { return m_bForceApplied; }
    const hkvVec3& GetForceDirection() const { return m_vForce; }
    float GetForceStrength() const { return m_fStrength; }
    // Advances the fade after the push; the fade ends the destruction.
    void Update(float dt);
    bool IsFadeOut() const { return m_bForceApplied && m_fElapsed >= m_fDuration; }

private:
    int m_iKind;
    bool m_bComplete = false;
    float m_fDuration = 0.0f;
    bool m_bForceApplied = false;
    hkvVec3 m_vForce;
    float m_fStrength = 0.0f;
    float m_fElapsed = 0.0f;
};
