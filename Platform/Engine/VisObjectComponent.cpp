/*
 * Holds a component's variables as a list of name and text pairs, searched in order by exact name.
 */
#include "Engine/VisObjectComponent.h"

V_IMPLEMENT_DYNAMIC(IVObjectComponent, VisTypedEngineObject_cl, &GetEngineModule())

void IVObjectComponent::DeclareVariable(const char* name, const char* defaultValue) {
    m_Variables.emplace_back(name ? name : "", defaultValue ? defaultValue : "");
}

bool IVObjectComponent::SetVariable(const char* name, const char* value) {
    if (!name) return false;
    for (auto& [n, v] : m_Variables) {
        if (n != name) continue;
        v = value ? value : "";
        // Copies: the handler may set variables again.
        OnVariableValueChanged(std::string(n), std::string(v));
        // Returning at once matters: a handler that declares another variable may move the list,
        // and the loop could not go on over it.
        return true;
    }
    return false;
}

const char* IVObjectComponent::GetVariable(const char* name) const {
    if (!name) return nullptr;
    for (const auto& [n, v] : m_Variables)
        if (n == name) return v.c_str();
    return nullptr;
}
