// A server's error reply of any bytes reaching the scenes: the body (main,
// sub, code and whatever follows) is taken by the first scene and run through
// the error table; nothing may read past the body, and later observers find
// the message gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "GamePlugin/CDebugLog.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Scene/AbstractScene.h"

namespace {

class FuzzScene : public AbstractScene {
public:
    FuzzScene() : AbstractScene("FuzzScene") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        CDebugLog::SetEcho(false);
        return true;
    }();
    (void)quiet;
    if (size > XPacket::kMaxBodySize) return 0;
    XPacketHeader header;
    header.wTotalLength = static_cast<std::uint16_t>(size + XPacket::kHeaderSize);
    XPacket packet(&header, data, size);
    FuzzScene first;
    FuzzScene second;
    IRemoteSnapshot snapshot;
    snapshot.SetCurrent(&packet);
    first.OnServerError(snapshot, 0);
    if (snapshot.HasCurrent()) std::abort();
    second.OnServerError(snapshot, 0);
    return 0;
}
