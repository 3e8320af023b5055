#pragma once
// The base of the engine's typed, reference-counted objects (entities, UI
// items): a type record and a reference count.
#include "Engine/VRefCounter.h"
#include "Engine/VType.h"

class VisTypedEngineObject_cl : public VTypedObject, public VRefCounter {
    V_DECLARE_DYNAMIC(VisTypedEngineObject_cl)
};
