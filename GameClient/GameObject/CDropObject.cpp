/*
 * Registers CDropObject with the engine as a creatable entity type.
 */
#include "GameObject/CDropObject.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CDropObject, VisBaseEntity_cl, &GetEngineModule(), "CDropObject Class")
