#pragma once
// An item dropped on the ground: an entity that is not a mover.
#include "Engine/VisBaseEntity.h"

class CDropObject : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(CDropObject)
};
