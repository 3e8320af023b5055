#include "GameObject/CSocialItemObject.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CSocialItemObject, CMoverEx, &GetEngineModule(), "CSocialItemObject Class")
