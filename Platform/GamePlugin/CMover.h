#pragma once
// The game plug-in's moving object: the base of the client's players,
// monsters and NPCs.
#include "Engine/VisBaseEntity.h"

class CMover : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(CMover)

public:
    // The engine's own shadow of the character (on by default).
    void EnableShadow(int on) { m_bShadowEnabled = on != 0; }
    bool IsShadowEnabled() const { return m_bShadowEnabled; }

private:
    bool m_bShadowEnabled = true;
};
