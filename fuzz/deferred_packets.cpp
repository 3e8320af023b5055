// Server messages of any bytes offered, one after another, to the deferred-
// packet manager inside a maze: each input is a run of messages, each a
// length byte and that many body bytes (main, sub and the fields). Whatever
// is taken is handed back, once, in arrival order: every message offered
// reaches the receive path exactly once, and nothing is left queued.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzBody.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Network/CPacketParser.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/WorldResourceHandler.h"

namespace {

// Counts the messages that reach the receive path.
class DeferredPacketsSeen : public RemoteSnapshotObserver {
public:
    void OnServerError(IRemoteSnapshot&, std::uint16_t) override { ++seen; }
    bool Notify(IRemoteSnapshot&, std::uint8_t, const STNotifyArgs&) override {
        ++seen;
        return true;
    }
    std::size_t seen = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::QuietLog();
    static CObjectMng registry;
    static WorldResourceHandler world;
    static CAsyncPacketProcessManager manager;
    static DeferredPacketsSeen seen;
    static const bool installed = [] {
        RemoteSnapshot::GetInstance().AddObserver(&seen);
        return true;
    }();
    (void)installed;
    g_pObjectMng = &registry;
    g_pWorldResourceHandler = &world;
    g_pAsyncPacketProcessManager = &manager;
    world.SetWorldType(1);
    manager.SetSwitch(true);
    CPacketParser& parser = CPacketParser::GetInstance();
    parser.SetPacketDeferral(&manager);
    seen.seen = 0;
    std::size_t offered = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = data[at++];
        if (length < 2 || length > size - at) break;
        XPacket packet = qmfuzz::BodyView(data + at, length);
        at += length;
        ++offered;
        parser.Dispatch(packet, true);
        // Now and then a frame's pass, as the frame function runs it.
        if (offered % 3 == 0) manager.Process(0.016f);
    }
    manager.ProcessAllNow();
    parser.SetPacketDeferral(nullptr);
    if (manager.GetQueuedCount() != 0 || seen.seen != offered) std::abort();
    return 0;
}
