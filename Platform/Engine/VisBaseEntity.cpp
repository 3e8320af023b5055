#include "Engine/VisBaseEntity.h"

V_IMPLEMENT_DYNCREATE(VisBaseEntity_cl, VisTypedEngineObject_cl, &GetEngineModule())
