#include "Camera/CLogicCamera_cl.h"

// The camera's variable list carries the class name alone.
V_IMPLEMENT_DYNCREATE_VARLIST(CLogicCamera_cl, VisBaseEntity_cl, &GetEngineModule(), "CLogicCamera_cl")
