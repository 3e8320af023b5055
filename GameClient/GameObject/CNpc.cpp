#include "GameObject/CNpc.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CNpc, CMoverEx, &GetEngineModule(), "CNpc Class")

CNpc::CNpc() {
    SetType(TYPE_NPC);
    GetWaypointWalker().SetOwner(this);
}
