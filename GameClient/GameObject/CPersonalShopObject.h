#pragma once
// A player's personal shop standing in the world.
#include "GameObject/CMoverEx.h"

class CPersonalShopObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CPersonalShopObject)
};
