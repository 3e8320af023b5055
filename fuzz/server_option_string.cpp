// The option string the server delivers: any 64 bytes applied to the
// options (an older or empty block is answered on the game socket, which is
// not connected here).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzRoot.h"
#include "Manager/COptionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::FuzzRoot();
    char block[COptionManager::kServerOptionBlockSize] = {};
    std::memcpy(block, data, size < sizeof(block) ? size : sizeof(block));
    static COptionManager options = [] {
        qmfuzz::InFuzzRoot inRoot;
        return COptionManager();
    }();
    options.ApplyServerOptionString(block);
    COptionManager::ServerOptionBlock sent;
    options.BuildServerOptionString(sent);
    return 0;
}
