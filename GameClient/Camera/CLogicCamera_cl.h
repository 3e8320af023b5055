#pragma once
// The main camera entity.
#include "Engine/VisBaseEntity.h"

class CLogicCamera_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(CLogicCamera_cl)
};

// The main camera: empty until the world creates it; shutdown clears it.
inline VSmartPtr<CLogicCamera_cl> g_spMainCamera;
