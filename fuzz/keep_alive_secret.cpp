// The keep-alive secret setting: any "KeepAlive.ini" is either taken as a
// valid secret or leaves the one in use; the proof is always 32 hex digits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzRoot.h"
#include "Network/XKeepAliveSecret.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string path = qmfuzz::FuzzRoot() + "/KeepAlive.ini";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    XKeepAliveSecret::UseBuiltIn();
    const std::string before = XKeepAliveSecret::MakeProofText(123456789);
    const bool loaded = XKeepAliveSecret::Load(path.c_str());
    const std::string after = XKeepAliveSecret::MakeProofText(123456789);
    if (!loaded && after != before) std::abort();
    if (after.size() != XKeepAliveSecret::kLength) std::abort();
    const std::int32_t number = size >= 4 ? static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                                                      static_cast<std::uint32_t>(data[3]) << 24)
                                          : -1;
    if (XKeepAliveSecret::MakeProof(number).size() != 32) std::abort();
    return 0;
}
