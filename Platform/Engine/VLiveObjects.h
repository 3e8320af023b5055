#pragma once
// Live objects that scripts may refer to without owning them. An object adds
// its address when it is built and removes it when it goes; each addition
// gets a new serial, so a holder that kept (address, serial) can tell the
// object it meant from a later one built at the same address.
#include <cstddef>
#include <cstdint>

class VLiveObjects {
public:
    static void Add(const void* address);
    static void Remove(const void* address);
    // The serial of the live object at the address; 0 when none is there.
    static std::uint64_t Token(const void* address);
    static std::size_t Count();
};
