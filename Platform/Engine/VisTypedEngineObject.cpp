#include "Engine/VisTypedEngineObject.h"

#include <algorithm>

#include "Engine/VisObjectComponent.h"

V_IMPLEMENT_DYNAMIC(VisTypedEngineObject_cl, VTypedObject, &GetEngineModule())

VisTypedEngineObject_cl::~VisTypedEngineObject_cl() { RemoveAllComponents(); }

bool VisTypedEngineObject_cl::AddComponent(IVObjectComponent* component) {
    if (!component || component->GetOwner()) return false;
    component->AddRef();
    m_Components.push_back(component);
    m_ComponentTypes.push_back(component->GetTypeId());
    component->SetOwner(this);
    return true;
}

bool VisTypedEngineObject_cl::RemoveComponent(IVObjectComponent* component) {
    auto it = std::find(m_Components.begin(), m_Components.end(), component);
    if (it == m_Components.end()) return false;
    m_ComponentTypes.erase(m_ComponentTypes.begin() + (it - m_Components.begin()));
    m_Components.erase(it);
    component->SetOwner(nullptr);
    component->Release();
    return true;
}

void VisTypedEngineObject_cl::RemoveAllComponents() {
    while (!m_Components.empty()) RemoveComponent(m_Components.back());
}

IVObjectComponent* VisTypedEngineObject_cl::GetComponentOfType(const VType* type) const {
    // The types kept beside the components: a search reads no component.
    for (std::size_t i = 0; i < m_ComponentTypes.size(); ++i)
        if (m_ComponentTypes[i]->IsDerivedFrom(type)) return m_Components[i];
    return nullptr;
}
