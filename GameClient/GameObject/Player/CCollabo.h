#pragma once
// The collaboration-event record every player object carries, made and
// destroyed with it: three values at -1, a zeroed block and two references
// at null. Nothing in the client reads or changes it yet.
#include <cstddef>
#include <cstdint>

class CCollabo {
public:
    static constexpr std::size_t kBlockBytes = 72;
    virtual ~CCollabo() = default;

    std::int32_t values[3] = {-1, -1, -1};
    std::uint8_t block[kBlockBytes] = {};
    const void* references[2] = {nullptr, nullptr};
};
