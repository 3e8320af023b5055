#pragma once
// A social item placed in the world, with seats for its users.
#include "GameObject/CMoverEx.h"

class CSocialItemObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CSocialItemObject)
};
