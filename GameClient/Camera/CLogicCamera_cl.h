#pragma once
// The main camera entity.
#include "Engine/VRefCounter.h"

class CLogicCamera_cl : public VRefCounter {};

// The main camera: empty until the world creates it; shutdown clears it.
inline VSmartPtr<CLogicCamera_cl> g_spMainCamera;
