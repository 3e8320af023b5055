#pragma once
// An Akashic record object placed in the world.
#include "GameObject/CMoverEx.h"

class CAkashicObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CAkashicObject)

public:
    CAkashicObject();
};
