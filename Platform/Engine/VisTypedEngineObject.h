#pragma once
// The base of the engine's typed, reference-counted objects (entities, UI
// items): a type record, a reference count and the object's components.
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VType.h"

class IVObjectComponent;

class VisTypedEngineObject_cl : public VTypedObject, public VRefCounter {
    V_DECLARE_DYNAMIC(VisTypedEngineObject_cl)

public:
    VisTypedEngineObject_cl() = default;
    ~VisTypedEngineObject_cl() override;
    VisTypedEngineObject_cl(const VisTypedEngineObject_cl&) = delete;
    VisTypedEngineObject_cl& operator=(const VisTypedEngineObject_cl&) = delete;

    // Attaches a component (the object takes a reference); false for null or
    // one attached to an object already.
    bool AddComponent(IVObjectComponent* component);
    // Detaches a component and releases the object's reference.
    bool RemoveComponent(IVObjectComponent* component);
    void RemoveAllComponents();
    // The attached components, in the order they were added.
    const std::vector<IVObjectComponent*>& Components() const { return m_Components; }
    // The first component of the type (or a type derived from it), or null.
    IVObjectComponent* GetComponentOfType(const VType* type) const;

    // Takes the object out of the engine ahead of its release; the object
    // stays valid while references to it are held.
    virtual void DisposeObject() { m_bDisposed = true; }
    bool IsDisposed() const { return m_bDisposed; }

private:
    bool m_bDisposed = false;
    std::vector<IVObjectComponent*> m_Components;  // each holds one reference
};
