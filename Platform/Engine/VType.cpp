/*
 * Answers type questions by walking the chain of base records, and keeps the list through which
 * classes are found and created by name. An object's GetTypeId supplies the record where the walk
 * starts, while its constructors and destructor keep its VLiveObjects entry in step with its
 * lifetime. The list holds plain pointers, so a record must outlive its registration.
 */
#include "Engine/VType.h"

#include "Engine/VLiveObjects.h"

#include <cstring>
#include <vector>

// The null base ends the walk up the chain; the null factory makes CreateInstance return null for
// the root.
VType VTypedObject::classVTypedObject = {"VTypedObject", nullptr, static_cast<std::uint32_t>(sizeof(VTypedObject)), 0xFFFF, nullptr,
                                         &GetEngineModule(), nullptr, {}};

bool VType::IsDerivedFrom(const VType* base) const {
    if (!base) return false;
    for (const VType* t = this; t; t = t->m_pBaseClass)
        if (t == base) return true;
    return false;
}

bool VType::IsDerivedFrom(const char* baseName) const {
    if (!baseName) return false;
    for (const VType* t = this; t; t = t->m_pBaseClass)
        if (t->m_lpszClassName && std::strcmp(t->m_lpszClassName, baseName) == 0) return true;
    return false;
}

VTypedObject* VType::CreateInstance() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

VTypedObject::VTypedObject() { VLiveObjects::Add(this, VLiveObjects::TypedObject); }
// A copy lives at its own address, so it needs its own entry.
VTypedObject::VTypedObject(const VTypedObject&) { VLiveObjects::Add(this, VLiveObjects::TypedObject); }
VTypedObject::~VTypedObject() { VLiveObjects::Remove(this); }

bool VTypedObject::IsOfType(const VType* type) const { return GetTypeId()->IsDerivedFrom(type); }

bool VTypedObject::IsOfType(const char* className) const { return GetTypeId()->IsDerivedFrom(className); }

namespace {
// Registration happens on the main thread while the program loads; later
// lookups only read.
std::vector<VType*>& Types() {
    // Built on first use, so a record registered during static initialisation finds the list ready
    // whatever the order of source files.
    static std::vector<VType*> types;
    return types;
}
}  // namespace

namespace VTypeManager {

bool RegisterType(VType* type) {
    // FindType compares stored names without a null check, so unnamed records must not get in.
    if (!type || !type->m_lpszClassName || !*type->m_lpszClassName) return false;
    const VType* existing = FindType(type->m_lpszClassName);
    if (existing) return existing == type;
    Types().push_back(type);
    return true;
}

// Later records move down one place, so an index used with GetType may then mean another type.
void UnregisterType(const VType* type) { std::erase(Types(), type); }

const VType* FindType(const char* className) {
    if (!className) return nullptr;
    for (const VType* t : Types())
        if (std::strcmp(t->m_lpszClassName, className) == 0) return t;
    return nullptr;
}

VTypedObject* CreateObject(const char* className) {
    const VType* t = FindType(className);
    return t ? t->CreateInstance() : nullptr;
}

std::size_t GetTypeCount() { return Types().size(); }

const VType* GetType(std::size_t index) { return index < Types().size() ? Types()[index] : nullptr; }

}  // namespace VTypeManager
