#include "Engine/VisObject3D.h"

V_IMPLEMENT_DYNAMIC(VisObject3D_cl, VisTypedEngineObject_cl, &GetEngineModule())
