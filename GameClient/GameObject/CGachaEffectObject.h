#pragma once
// The object that plays a gacha draw's effect.
#include "GameObject/CMoverEx.h"

class CGachaEffectObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CGachaEffectObject)
};
