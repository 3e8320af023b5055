#pragma once
// A non-player character.
#include "GameObject/CMoverEx.h"

class CNpc : public CMoverEx {
    V_DECLARE_DYNCREATE(CNpc)

public:
    CNpc();
};
