#include "GameObject/CAkashicObject.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CAkashicObject, CMoverEx, &GetEngineModule(), "CAkashicObject Class")

CAkashicObject::CAkashicObject() { SetType(TYPE_AKASHIC); }
