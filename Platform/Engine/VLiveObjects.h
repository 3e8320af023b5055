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
    enum Kind : std::uint8_t { TypedObject = 1, UIObject, GameObject, ObjectKey, StaticMeshInstance, Surface, AiObject };

    static void Add(const void* address, Kind kind);
    static void Remove(const void* address);
    // The serial of the live object of that kind at the address; 0 when none.
    static std::uint64_t Token(const void* address, Kind kind);
    static std::size_t Count();
    // Changes with every addition and removal: a token found at one
    // generation is still the answer while the generation stays.
    static std::uint64_t Generation();
};
