#pragma once
// A monster.
#include "GameObject/CMoverEx.h"

class CMonster : public CMoverEx {
    V_DECLARE_DYNCREATE(CMonster)
};
