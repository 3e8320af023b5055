// The play scene's handlers of monster deaths and breakable-part gauges.
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"

void PlayScene::receive_eSUB_CMD_MONSTER_DIE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_DIE");
    STMonsterDeath body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MONSTER_DIE")) return;
    CMonster* monster = (body.flag == 0 && g_pObjectMng) ? g_pObjectMng->GetMonster(body.objectId) : nullptr;
    if (monster) {
        // A move motion is no death: those die with motion 12.
        const int motion = CMoverEx::IsMoveMotion(body.motion) ? static_cast<int>(CMoverEx::MOTION_DEATH_STAND) : static_cast<int>(body.motion);
        monster->Die(motion, false);
        if (g_pMonsterPresentation) {
            g_pMonsterPresentation->RemoveMonsterTarget(body.objectId);
            g_pMonsterPresentation->OnTargetRemoved(body.objectId);
        }
    }
    // Remembered in every case: a leaving message for it may come before or
    // without the object.
    if (CMyPlayer* me = GetMyPlayer()) me->AddDepartedPlayer(body.objectId);
}

// Both breakable parts' gauges of a monster, then the broken-part animation
// they call for.
void PlayScene::receive_eSUB_CMD_MONSTER_PART_GAUGE(XPacket& packet) {
    const std::uint32_t id = packet.Read<std::uint32_t>();
    std::uint64_t values[4] = {};
    for (std::uint64_t& value : values) value = packet.Read<std::uint64_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MONSTER_PART_GAUGE : unreadable body");
        return;
    }
    CMonster* monster = g_pObjectMng ? g_pObjectMng->GetMonster(id) : nullptr;
    if (!monster) return;
    monster->SetPartValues(0, values[0], values[1]);
    monster->SetPartValues(1, values[2], values[3]);
    monster->UpdateBrokenParts();
    if (TargetUI_cl* frame = TargetUI_cl::Find()) frame->RequestRefresh(monster);
}
