#pragma once
// A world object the player interacts with (its event information).
#include "GameObject/CMoverEx.h"

class CInteractiveObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CInteractiveObject)
};
