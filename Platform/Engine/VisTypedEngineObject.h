#pragma once
// The base of the engine's typed, reference-counted objects (entities, UI
// items): a type record, a reference count and the object's components.
#include <string>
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

    // Trigger links, transition state machines and animations asked for by
    // name. No trigger, state machine or animation system runs here: the
    // names are kept in order, at most kMaxLinks of each kind (false for a
    // null or empty name or a full list).
    static constexpr std::size_t kMaxLinks = 64;
    struct Links {
        std::vector<std::string> triggerTargets, triggerSources, stateMachines, animations;
    };
    bool AddTriggerTarget(const char* name) { return AddLink(m_links.triggerTargets, name); }
    bool AddTriggerSource(const char* name) { return AddLink(m_links.triggerSources, name); }
    bool AddTransitionStateMachine(const char* transitionFile) { return AddLink(m_links.stateMachines, transitionFile); }
    bool AddAnimation(const char* name) { return AddLink(m_links.animations, name); }
    const Links& GetLinks() const { return m_links; }

protected:
    // Called after a component was attached or detached: an object that
    // keeps what a type lookup finds takes it afresh here (nothing else
    // changes the list). Not called for the components a destructor takes.
    virtual void OnComponentsChanged() {}

private:
    static bool AddLink(std::vector<std::string>& list, const char* name) {
        if (!name || !*name || list.size() >= kMaxLinks) return false;
        list.emplace_back(name);
        return true;
    }
    // First, in the object's first cache lines beside its type: a frame
    // looks components up by type many times (the links are read rarely).
    std::vector<IVObjectComponent*> m_Components;  // each holds one reference
    static constexpr std::size_t kKeptTypes = 6;
    const VType* m_KeptTypes[kKeptTypes] = {};     // the types of the first components, in their order
    bool m_bDisposed = false;
    Links m_links;
};
