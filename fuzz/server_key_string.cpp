// The key string the server keeps for the account: any text applied to the
// key bindings and the screenshot key (the changed groups are saved into the
// fuzz root), then built again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRoot.h"
#include "Manager/COptionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::FuzzRoot();
    static COptionManager options = [] {
        qmfuzz::InFuzzRoot inRoot;
        return COptionManager();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    qmfuzz::InFuzzRoot inRoot;
    options.ApplyServerKeyString(text.c_str());
    int flags = 0;
    options.ApplyServerKeyToken(flags, text.c_str());
    const std::string built = options.BuildServerKeyString();
    if (built.empty()) __builtin_trap();
    return 0;
}
