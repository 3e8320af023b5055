#pragma once
// The destruction of a destructible monster: complete once its pieces have
// fallen apart.
#include "Engine/VisObjectComponent.h"

class VDestructionComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VDestructionComponent)

public:
    explicit VDestructionComponent(int kind = 0) : m_iKind(kind) {}
    int GetKind() const { return m_iKind; }
    bool IsComplete() const { return m_bComplete; }
    void SetComplete(bool complete) { m_bComplete = complete; }
    // How long the pieces take to fall apart (seconds).
    float GetDuration() const { return m_fDuration; }
    void SetDuration(float seconds) { m_fDuration = seconds; }

private:
    int m_iKind;
    bool m_bComplete = false;
    float m_fDuration = 0.0f;
};
