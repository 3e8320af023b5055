// Booster messages (main 41): each body is read whole or the message is
// dropped; the booster manager takes the states and the panel's icons
// follow.
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBoosterEffectManager.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

// The handlers share one state, the CBoosterEffectManager singleton: the list message empties it
// and adds its entries one by one, the add message puts in a single entry, and the remove and
// clear messages take out one or all. Where a body is read, a failed read returns before the
// manager is touched, so the boosters held so far stay as they were.
void PlayScene::receive_eSUB_CMD_BOOSTER_LIST_LOAD(XPacket& packet) {
    STBoosterList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_BOOSTER_LIST_LOAD")) return;
    CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    // Emptied once the new list is known to be readable; without this step, boosters missing from
    // the new list would stay beside the new ones.
    boosters.RemoveAllBoosters();
    for (const STBoosterEntry& entry : body.boosters) boosters.AddOrUpdateBooster(&entry, body.boosterFlag);
    CDebugLog::ShowLog(2, "eSUB_CMD_BOOSTER_LIST_LOAD %d", static_cast<int>(body.boosterFlag));
}

void PlayScene::receive_eSUB_CMD_BOOSTER_ADD(XPacket& packet) {
    STBoosterAdd body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_BOOSTER_ADD")) return;
    CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&body.booster, body.boosterFlag);
    CDebugLog::ShowLog(2, "eSUB_CMD_BOOSTER_ADD %d", static_cast<int>(body.boosterFlag));
}

void PlayScene::receive_eSUB_CMD_BOOSTER_REMOVE(XPacket& packet) {
    const auto id = packet.Read<std::uint16_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_BOOSTER_REMOVE : unreadable body");
        return;
    }
    CBoosterEffectManager::GetInstance().RemoveBooster(id);
    CDebugLog::ShowLog(2, "eSUB_CMD_BOOSTER_REMOVE");
}

void PlayScene::receive_eSUB_CMD_BOOSTER_CLEAR(XPacket& packet) {
    CBoosterEffectManager::GetInstance().RemoveAllBoosters();
    CDebugLog::ShowLog(2, "eSUB_CMD_BOOSTER_CLEAR");
}
