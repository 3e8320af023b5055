#include "Engine/VisTypedEngineObject.h"

#include <algorithm>

#include "Engine/VisObjectComponent.h"

V_IMPLEMENT_DYNAMIC(VisTypedEngineObject_cl, VTypedObject, &GetEngineModule())

VisTypedEngineObject_cl::~VisTypedEngineObject_cl() { RemoveAllComponents(); }

bool VisTypedEngineObject_cl::AddComponent(IVObjectComponent* component) {
    if (!component || component->GetOwner()) return false;
    component->AddRef();
    m_Components.push_back(component);
    component->SetOwner(this);
    return true;
}

bool VisTypedEngineObject_cl::RemoveComponent(IVObjectComponent* component) {
    auto it = std::find(m_Components.begin(), m_Components.end(), component);
    if (it == m_Components.end()) return false;
    m_Components.erase(it);
    component->SetOwner(nullptr);
    component->Release();
    return true;
}

void VisTypedEngineObject_cl::RemoveAllComponents() {
    while (!m_Components.empty()) RemoveComponent(m_Components.back());
}

IVObjectComponent* VisTypedEngineObject_cl::GetComponentOfType(const VType* type) const {
    for (IVObjectComponent* c : m_Components)
        if (c->IsOfType(type)) return c;
    return nullptr;
}
