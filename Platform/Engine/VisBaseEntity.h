#pragma once
// The engine's entity: the base of every object placed in the world.
#include "Engine/VisTypedEngineObject.h"

class VisBaseEntity_cl : public VisTypedEngineObject_cl {
    V_DECLARE_DYNCREATE(VisBaseEntity_cl)
};
