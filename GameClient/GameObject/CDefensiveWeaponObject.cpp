/*
 * Registers CDefensiveWeaponObject with the engine as a creatable CMonster type.
 */
#include "GameObject/CDefensiveWeaponObject.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CDefensiveWeaponObject, CMonster, &GetEngineModule(), "CDefensiveWeaponObject Class")
