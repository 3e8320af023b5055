#pragma once
// Another player's character.
#include "GameObject/CMoverEx.h"

class CPlayer : public CMoverEx {
    V_DECLARE_DYNCREATE(CPlayer)
};
