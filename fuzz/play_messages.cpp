// A server message of any bytes reaching the play scene: the body (main, sub
// and the fields) goes through its receive table and handlers with a
// registry and a district world but no UI; nothing may read past the body,
// and the play scene takes the message out of the holder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzBody.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CAsyncLoadManager.h"
#include "Network/RemoteSnapshot.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qmfuzz::QuietLog();
    if (size > XPacket::kMaxBodySize) return 0;
    static CObjectMng registry;
    static WorldResourceHandler world;
    static CAsyncLoadManager loader;
    g_pObjectMng = &registry;
    g_pWorldResourceHandler = &world;
    g_pAsyncLoadManager = &loader;
    world.SetWorldType(0);
    XPacket packet = qmfuzz::BodyView(data, size);
    static PlayScene scene;
    IRemoteSnapshot snapshot;
    snapshot.SetCurrent(&packet);
    scene.Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()});
    if (snapshot.GetCurrent() != nullptr) std::abort();
    loader.FinishAll();
    registry.DestroyAllPlayer(true);
    return 0;
}
