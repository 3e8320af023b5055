#include "Engine/VisTypedEngineObject.h"

V_IMPLEMENT_DYNAMIC(VisTypedEngineObject_cl, VTypedObject, &GetEngineModule())
