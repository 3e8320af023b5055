/*
 * Registers the class with the engine module for dynamic creation by type.
 */
#include "GameObject/CPersonalShopObject.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CPersonalShopObject, CMoverEx, &GetEngineModule(), "CPersonalShopObject Class")
