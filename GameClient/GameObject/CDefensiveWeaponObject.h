#pragma once
// A rideable defensive weapon: a monster that can be destroyed.
#include "GameObject/CMonster.h"

class CDefensiveWeaponObject : public CMonster {
    V_DECLARE_DYNCREATE(CDefensiveWeaponObject)
};
