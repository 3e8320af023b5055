// A server's error reply of any bytes reaching the scenes: the body (main,
// sub, code and whatever follows) is taken by the first scene and run through
// the error table; nothing may read past the body, and later observers find
// the message gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzBody.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/AbstractScene.h"

namespace {

class FuzzScene : public AbstractScene {
public:
    FuzzScene() : AbstractScene("FuzzScene") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::QuietLog();
    if (size > XPacket::kMaxBodySize) return 0;
    XPacket packet = qmfuzz::BodyView(data, size);
    FuzzScene first;
    FuzzScene second;
    IRemoteSnapshot snapshot;
    snapshot.SetCurrent(&packet);
    first.OnServerError(snapshot, 0);
    if (snapshot.HasCurrent()) std::abort();
    second.OnServerError(snapshot, 0);
    return 0;
}
