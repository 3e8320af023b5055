#pragma once
// Engine type records: one per registered class, giving its name, base, size,
// the module it belongs to and, for classes the engine may create by name, a
// factory. Classes declare their record with V_DECLARE_DYNAMIC /
// V_DECLARE_DYNCREATE in the class body and define it with the matching
// V_IMPLEMENT_ macro in one source file; V_REGISTER_CLASS adds the record to
// the engine's list, after which the class can be found and created by name.
// This header stays light: it is included by every typed class.
#include <cstddef>
#include <cstdint>

class VModule;
class VTypedObject;

VModule& GetEngineModule();

struct VType {
    using CreateFunction = VTypedObject* (*)();

    const char* m_lpszClassName = nullptr;
    CreateFunction m_pfnCreateObject = nullptr;  // null: not created by name
    std::uint32_t m_iObjectSize = 0;
    std::uint16_t m_wSchemaId = 0xFFFF;
    const VType* m_pBaseClass = nullptr;
    VModule* m_pModule = nullptr;
    // Name of the class's variable list ("CMoverEx Class"); null when none.
    const char* m_lpszVarListName = nullptr;
    std::uintptr_t m_reserved[6] = {};

    // True when this type is `base` or derives from it.
    bool IsDerivedFrom(const VType* base) const;
    bool IsDerivedFrom(const char* baseName) const;
    // A new object of this type (owned by the caller), or null when the type
    // is not created by name.
    VTypedObject* CreateInstance() const;
};

// The root of every typed class.
// Every typed object is known live from its construction to its destruction
// (Engine/VLiveObjects.h), so that scripts holding it can tell when it went.
class VTypedObject {
public:
    VTypedObject();
    VTypedObject(const VTypedObject&);
    VTypedObject& operator=(const VTypedObject&) { return *this; }
    virtual ~VTypedObject();
    virtual const VType* GetTypeId() const { return &classVTypedObject; }
    bool IsOfType(const VType* type) const;
    bool IsOfType(const char* className) const;

    static VType classVTypedObject;
};

// The engine's list of registered types.
namespace VTypeManager {
// Adds a record; registering the same record again does nothing. False when
// the record is null, unnamed, or another record already holds its name.
bool RegisterType(VType* type);
// Takes a record off the list (tests and module unloading).
void UnregisterType(const VType* type);
const VType* FindType(const char* className);
// A new object of the named class (owned by the caller); null when the name
// is unknown or the class is not created by name.
VTypedObject* CreateObject(const char* className);
std::size_t GetTypeCount();
const VType* GetType(std::size_t index);
}  // namespace VTypeManager

#define V_RUNTIME_CLASS(CLASS) (&CLASS::class##CLASS)

#define V_DECLARE_DYNAMIC(CLASS)                                             \
public:                                                                      \
    static VType class##CLASS;                                               \
    const VType* GetTypeId() const override { return &class##CLASS; }

#define V_DECLARE_DYNCREATE(CLASS) \
    V_DECLARE_DYNAMIC(CLASS)       \
    static VTypedObject* CreateObject();

// MODULE is a `VModule*`; VARLIST the variable list's name or nullptr.
#define V_IMPLEMENT_TYPE_RECORD(CLASS, BASE, MODULE, FACTORY, VARLIST) \
    VType CLASS::class##CLASS = {#CLASS, FACTORY, static_cast<std::uint32_t>(sizeof(CLASS)), 0xFFFF, V_RUNTIME_CLASS(BASE), MODULE, VARLIST, {}};

#define V_IMPLEMENT_DYNAMIC(CLASS, BASE, MODULE) V_IMPLEMENT_TYPE_RECORD(CLASS, BASE, MODULE, nullptr, nullptr)

#define V_IMPLEMENT_DYNCREATE_VARLIST(CLASS, BASE, MODULE, VARLIST) \
    VTypedObject* CLASS::CreateObject() { return new CLASS; }       \
    V_IMPLEMENT_TYPE_RECORD(CLASS, BASE, MODULE, &CLASS::CreateObject, VARLIST)

#define V_IMPLEMENT_DYNCREATE(CLASS, BASE, MODULE) V_IMPLEMENT_DYNCREATE_VARLIST(CLASS, BASE, MODULE, nullptr)

#define V_REGISTER_CLASS(CLASS) VTypeManager::RegisterType(V_RUNTIME_CLASS(CLASS))
