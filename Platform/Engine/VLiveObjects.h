#pragma once
// Live objects that scripts may refer to without owning them. An object adds
// its address when it is built and removes it when it goes; each addition
// gets a new serial, so a holder that kept (address, serial) can tell the
// object it meant from a later one built at the same address.
#include <cstddef>
#include <cstdint>

class VLiveObjects {
public:
    // What kind of object an address stands for, so that an address is only
    // ever taken for the kind of object that added it.
    enum Kind : std::uint8_t {
        TypedObject = 1,
        UIObject,
        GameObject,
        ObjectKey,
        StaticMeshInstance,
        Surface,
        AiObject,
        EventObject
    };

    static void Add(const void* address, Kind kind);
    static void Remove(const void* address);
    // The serial of the live object of that kind at the address; 0 when none.
    static std::uint64_t Token(const void* address, Kind kind);
    // Starts loading the table's memory where the address would be found,
    // for a caller about to add or remove many objects it already knows.
    static void Prefetch(const void* address);
    static std::size_t Count();
    // Changes with every addition and removal: a token found at one
    // generation is still the answer while the generation stays.
    static std::uint64_t Generation();

    // While one is open, objects added wait to be put in the table until
    // the outermost closes, and then go in together, the table's memory
    // for each loaded ahead of it (a file's many objects miss the cache
    // once each otherwise). Answers do not change: any question or removal
    // puts the waiting objects in first. One thread, as the table.
    class AddBatch {
    public:
        AddBatch();
        ~AddBatch();
        AddBatch(const AddBatch&) = delete;
        AddBatch& operator=(const AddBatch&) = delete;
    };
};

// Names one live object across frames without owning it: the address and the
// serial its class added it with (Base is that class, K its kind). Get()
// answers the object while it lives and null once it has gone, even when a
// later object was made at the same address.
template <class T, class Base, VLiveObjects::Kind K>
class VLiveHandle {
public:
    VLiveHandle() = default;
    explicit VLiveHandle(T* object)
        : m_pObject(object), m_uSerial(object ? VLiveObjects::Token(static_cast<const Base*>(object), K) : 0) {}

    T* Get() const {
        if (m_uSerial == 0 || VLiveObjects::Token(static_cast<const Base*>(m_pObject), K) != m_uSerial) return nullptr;
        return m_pObject;
    }
    // Null from the start (a handle of a gone object is not null, but finds nothing).
    bool IsNull() const { return m_uSerial == 0; }
    void Reset() { *this = VLiveHandle(); }
    bool operator==(const VLiveHandle&) const = default;

private:
    T* m_pObject = nullptr;
    std::uint64_t m_uSerial = 0;
};

class VTypedObject;
class VisBaseEntity_cl;
// An engine entity named across frames without owning it (a camera's
// target, a render list's entry): Get() answers null once it has gone.
using VisEntityHandle = VLiveHandle<VisBaseEntity_cl, VTypedObject, VLiveObjects::TypedObject>;
