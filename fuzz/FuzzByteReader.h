#pragma once
// Reads a fuzz input byte by byte; past its end every read gives zeros.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzzinput {

struct ByteReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    bool More() const { return pos < size; }
    std::uint8_t Byte() { return pos < size ? data[pos++] : 0; }
    void Bytes(void* out, std::size_t n) {
        std::memset(out, 0, n);
        const std::size_t take = n < size - pos ? n : size - pos;
        std::memcpy(out, data + pos, take);
        pos += take;
    }
};

}  // namespace fuzzinput
