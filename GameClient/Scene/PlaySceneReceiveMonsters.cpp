// The play scene's handlers of monsters and NPCs entering and leaving the
// view. A body that fails to read applies nothing (one log line).
#include <vector>

#include "GameObject/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/NpcRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

namespace {

void ApplyMonsters(const std::vector<STMonsterInfo>& monsters) {
    if (!g_pObjectMng) return;
    for (const STMonsterInfo& info : monsters) g_pObjectMng->ApplyMonsterInfo(info);
}

void QueueNpcs(const std::vector<STNpcInfo>& npcs) {
    if (!g_pObjectMng) return;
    for (const STNpcInfo& npc : npcs) {
        CObjectMng::NpcInfo info;
        info.id = npc.objectId;
        info.position = hkvVec3(npc.header.x, npc.header.y, npc.header.z);
        info.yaw = npc.header.direction;
        info.tableId = npc.tableId;
        info.waypoint = npc.waypointId;
        info.sector = npc.sectorId;
        g_pObjectMng->AddPendingNpc(info);
    }
}

}  // namespace

void PlayScene::receive_eSUB_CMD_IN_INFO_MONSTER(XPacket& packet) {
    STMonsterInList body;
    if (HandlerBody::Read(packet, body, "receive_eSUB_CMD_IN_INFO_MONSTER")) ApplyMonsters(body.monsters);
}

void PlayScene::receive_eSUB_CMD_OTHER_INFOS_MONSTER(XPacket& packet) {
    STMonsterInfos body;
    if (HandlerBody::Read(packet, body, "receive_eSUB_CMD_OTHER_INFOS_MONSTER")) ApplyMonsters(body.monsters);
}

void PlayScene::receive_eSUB_CMD_OUT_INFO_MONSTER(XPacket& packet) {
    STObjectIdList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_OUT_INFO_MONSTER") || !g_pObjectMng) return;
    // Dying monsters finish their fade before the registry lets them go.
    for (std::uint32_t id : body.objectIds) g_pObjectMng->AddDestoryObject(id);
}

void PlayScene::receive_eSUB_CMD_IN_INFO_NPC(XPacket& packet) {
    STNpcInList body;
    if (HandlerBody::Read(packet, body, "receive_eSUB_CMD_IN_INFO_NPC")) QueueNpcs(body.npcs);
}

void PlayScene::receive_eSUB_CMD_OTHER_INFOS_NPC(XPacket& packet) {
    STNpcInfos body;
    if (HandlerBody::Read(packet, body, "receive_eSUB_CMD_OTHER_INFOS_NPC")) QueueNpcs(body.npcs);
}

void PlayScene::receive_eSUB_CMD_OUT_INFO_NPC(XPacket& packet) {
    STObjectIdList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_OUT_INFO_NPC") || !g_pObjectMng) return;
    for (std::uint32_t id : body.objectIds) g_pObjectMng->DestroyNpc(id);
}
