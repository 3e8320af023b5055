#include "GameObject/CInteractiveObject.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CInteractiveObject, CMoverEx, &GetEngineModule(), "CInteractiveObject Class")
