#include "Engine/VisTypedEngineObject.h"

#include <algorithm>

#include "Engine/VisObjectComponent.h"

V_IMPLEMENT_DYNAMIC(VisTypedEngineObject_cl, VTypedObject, &GetEngineModule())

VisTypedEngineObject_cl::~VisTypedEngineObject_cl() { RemoveAllComponents(); }

bool VisTypedEngineObject_cl::AddComponent(IVObjectComponent* component) {
    if (!component || component->GetOwner()) return false;
    component->AddRef();
    if (m_Components.size() < kKeptTypes) m_KeptTypes[m_Components.size()] = component->GetTypeId();
    m_Components.push_back(component);
    component->SetOwner(this);
    OnComponentsChanged();
    return true;
}

bool VisTypedEngineObject_cl::RemoveComponent(IVObjectComponent* component) {
    auto it = std::find(m_Components.begin(), m_Components.end(), component);
    if (it == m_Components.end()) return false;
    const auto index = static_cast<std::size_t>(it - m_Components.begin());
    m_Components.erase(it);
    // The kept types move up with their components.
    for (std::size_t i = index; i < kKeptTypes && i < m_Components.size(); ++i)
        m_KeptTypes[i] = m_Components[i]->GetTypeId();
    component->SetOwner(nullptr);
    component->Release();
    OnComponentsChanged();
    return true;
}

void VisTypedEngineObject_cl::RemoveAllComponents() {
    while (!m_Components.empty()) RemoveComponent(m_Components.back());
}

IVObjectComponent* VisTypedEngineObject_cl::GetComponentOfType(const VType* type) const {
    // The first components' types are kept in the object: a search reads
    // none of those components.
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        const VType* own = i < kKeptTypes ? m_KeptTypes[i] : m_Components[i]->GetTypeId();
        if (own->IsDerivedFrom(type)) return m_Components[i];
    }
    return nullptr;
}
