// A server message of any bytes reaching the login scene: the body (main, sub
// and the fields) goes through its message table and handlers while no UI
// exists; nothing may read past the body, and the scenes after it still find
// the message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzBody.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/LoginScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::QuietLog();
    if (size > XPacket::kMaxBodySize) return 0;
    XPacket packet = qmfuzz::BodyView(data, size);
    static LoginScene scene;
    IRemoteSnapshot snapshot;
    snapshot.SetCurrent(&packet);
    scene.Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()});
    if (snapshot.GetCurrent() != &packet) std::abort();
    return 0;
}
