// The play scene's handlers of monsters and NPCs entering and leaving the
// view. A body that fails to read applies nothing (one log line).
#include <vector>

#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/NpcRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

namespace {

// The map icon categories of the NPC marks, cleared whole when an NPC leaves.
constexpr int kNpcIconCategories[] = {11, 12};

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
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_IN_INFO_MONSTER") ||
        !HasFinitePlacements(body.monsters, "receive_eSUB_CMD_IN_INFO_MONSTER"))
        return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_IN_INFO_MONSTER");
    ApplyMonsters(body.monsters);
}

void PlayScene::receive_eSUB_CMD_OTHER_INFOS_MONSTER(XPacket& packet) {
    STMonsterInfos body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_OTHER_INFOS_MONSTER") ||
        !HasFinitePlacements(body.monsters, "receive_eSUB_CMD_OTHER_INFOS_MONSTER"))
        return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_OTHER_INFOS_MONSTER");
    ApplyMonsters(body.monsters);
}

// Per id: the map icon, the monster (a dying one finishes its fade before
// the registry lets it go), then the target frame at once.
void PlayScene::receive_eSUB_CMD_OUT_INFO_MONSTER(XPacket& packet) {
    STObjectIdList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_OUT_INFO_MONSTER") || !g_pObjectMng) return;
    IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons;
    IRegistryTargetWindow* target = GetObjectMngNeighbours().targetWindow;
    for (std::uint32_t id : body.objectIds) {
        if (icons && g_pObjectMng->GetMonster(id)) icons->RemoveObjectMapIcon(id);
        g_pObjectMng->AddDestoryObject(id);
        if (target) target->OnTargetRemoved(id);
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_OUT_INFO_MONSTER( %d )", static_cast<int>(id));
    }
}

void PlayScene::receive_eSUB_CMD_IN_INFO_NPC(XPacket& packet) {
    STNpcInList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_IN_INFO_NPC") ||
        !HasFinitePlacements(body.npcs, "receive_eSUB_CMD_IN_INFO_NPC"))
        return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_IN_INFO_NPC");
    QueueNpcs(body.npcs);
}

// The whole view's NPCs: queued, then the world's client-side monsters.
void PlayScene::receive_eSUB_CMD_OTHER_INFOS_NPC(XPacket& packet) {
    STNpcInfos body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_OTHER_INFOS_NPC") ||
        !HasFinitePlacements(body.npcs, "receive_eSUB_CMD_OTHER_INFOS_NPC"))
        return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_OTHER_INFOS_NPC");
    QueueNpcs(body.npcs);
    SpawnClientMonsters();
}

// A leaving NPC takes its icon and every NPC mark icon (categories 11 and
// 12) with it; the marks of the NPCs still here come back with their next
// refresh.
void PlayScene::receive_eSUB_CMD_OUT_INFO_NPC(XPacket& packet) {
    STObjectIdList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_OUT_INFO_NPC") || !g_pObjectMng) return;
    IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons;
    for (std::uint32_t id : body.objectIds) {
        if (icons && g_pObjectMng->GetNpc(id)) {
            icons->RemoveObjectMapIcon(id);
            for (int category : kNpcIconCategories) icons->ClearMapIconCategory(category);
        }
        g_pObjectMng->DestroyNpc(id);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_OUT_INFO_NPC");
}
