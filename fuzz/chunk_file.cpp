// The chunk file reader: walks every chunk of the input, reading values and
// strings of several widths, and checks that no chunk runs past its parent.
#include <cstddef>
#include <cstdint>

#include "Engine/VChunkFile.h"

namespace {

void Walk(VChunkFile& f, int depth) {
    std::uint32_t id = 0, length = 0;
    while (f.OpenChunk(&id, &length)) {
        if (length > f.GetBytesLeft()) __builtin_trap();
        char text[16];
        std::int16_t s = 0;
        std::uint32_t v = 0;
        switch (id & 3u) {
            case 0: f.ReadString(text, sizeof text); break;
            case 1: f.Read(&s, 2, "s"); break;
            case 2: f.ReadDWord(&v); break;
            default: f.SkipChunk(); break;
        }
        if (depth < 8) Walk(f, depth + 1);
        if (!f.EndChunk()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    VChunkFile f;
    if (!f.OpenFromMemory(data, size)) return 0;
    Walk(f, 0);
    if (f.GetDepth() != 0) __builtin_trap();
    return 0;
}
