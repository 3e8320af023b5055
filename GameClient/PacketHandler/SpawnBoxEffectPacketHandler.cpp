// The creation effect of the world's monster spawn boxes that the server
// names (an 8-bit count of box ids).
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

void PlayScene::receive_eSUB_CMD_WORLD_SPAWN_BOX_EFFECT(XPacket& packet) {
    STObjectIdList boxes;
    if (!HandlerBody::Read(packet, boxes, "receive_eSUB_CMD_WORLD_SPAWN_BOX_EFFECT")) return;
    IRegistryMonsterWorld* world = GetObjectMngNeighbours().monsterWorld;
    if (!world) return;
    for (const std::uint32_t id : boxes.objectIds) {
        const int boxId = static_cast<int>(id);
        if (boxId <= 0) continue;
        auto* box = dynamic_cast<VMonsterSpawnBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(boxId));
        if (!box) continue;
        const hkvVec3 at = box->GetPos();
        world->PlaySpawnBoxEffect(boxId, at.x, at.y, at.z);
    }
}
