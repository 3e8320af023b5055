#pragma once
// Components: typed objects attached to an engine object that add behaviour
// to it. A component class declares named variables (text values with a
// default); setting one by name tells the component, which reacts to it.
#include <string>
#include <utility>
#include <vector>

#include "Engine/VisTypedEngineObject.h"

class IVObjectComponent : public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(IVObjectComponent)

public:
    // The object the component is attached to, or null.
    VisTypedEngineObject_cl* GetOwner() const { return m_pOwner; }
    // Called when the component is attached (owner) or detached (null).
    virtual void SetOwner(VisTypedEngineObject_cl* owner) { m_pOwner = owner; }

    // Sets a declared variable from text and reports it to the component;
    // false for a name the component does not declare.
    bool SetVariable(const char* name, const char* value);
    // A declared variable's text, or null.
    const char* GetVariable(const char* name) const;

protected:
    void DeclareVariable(const char* name, const char* defaultValue);
    // Called after a variable was set.
    virtual void OnVariableValueChanged(const std::string& name, const std::string& value) {}

private:
    VisTypedEngineObject_cl* m_pOwner = nullptr;
    std::vector<std::pair<std::string, std::string>> m_Variables;
};
