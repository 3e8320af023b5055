// A server message of any bytes reaching the login scene: the body (main, sub
// and the fields) goes through its message table and handlers while no UI
// exists; nothing may read past the body, and the scenes after it still find
// the message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "GamePlugin/CDebugLog.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Scene/LoginScene.h"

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
    static LoginScene scene;
    IRemoteSnapshot snapshot;
    snapshot.SetCurrent(&packet);
    scene.Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()});
    if (snapshot.GetCurrent() != &packet) std::abort();
    return 0;
}
