#include "Engine/VisBaseEntity.h"

V_IMPLEMENT_DYNCREATE(VisBaseEntity_cl, VisObject3D_cl, &GetEngineModule())
