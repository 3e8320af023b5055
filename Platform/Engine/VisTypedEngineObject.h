#pragma once
// The base of the engine's typed, reference-counted objects (entities, UI
// items): a type record and a reference count.
#include "Engine/VRefCounter.h"
#include "Engine/VType.h"

class VisTypedEngineObject_cl : public VTypedObject, public VRefCounter {
    V_DECLARE_DYNAMIC(VisTypedEngineObject_cl)

public:
    // Takes the object out of the engine ahead of its release; the object
    // stays valid while references to it are held.
    virtual void DisposeObject() { m_bDisposed = true; }
    bool IsDisposed() const { return m_bDisposed; }

private:
    bool m_bDisposed = false;
};
