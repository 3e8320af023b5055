/*
 * Registers CMonster and ties each new monster's waypoint walker to it.
 */
#include "GameObject/CMonster.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMonster, CMoverEx, &GetEngineModule(), "CMonster Class")

CMonster::CMonster() {
    SetType(TYPE_MONSTER);
    GetWaypointWalker().SetOwner(this);
}
