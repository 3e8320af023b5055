/*
 * Registers CGachaEffectObject with the engine as a creatable CMoverEx type.
 */
#include "GameObject/CGachaEffectObject.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CGachaEffectObject, CMoverEx, &GetEngineModule(), "CGachaEffectObject Class")
