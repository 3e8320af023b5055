// The play scene's handlers of the defensive-weapon ride notices: a player
// takes control of a weapon object or lets it go. Body: player id, weapon id.
#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

namespace {

// The weapon of the notice when the player is a player and the weapon a
// defensive weapon object; null otherwise.
CDefensiveWeaponObject* RideNoticeWeapon(XPacket& packet, const char* handler, std::uint32_t& playerId) {
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, handler) || !g_pObjectMng) return nullptr;
    if (!dynamic_cast<CPlayer*>(g_pObjectMng->GetMoverObject(body.first))) return nullptr;
    playerId = body.first;
    return dynamic_cast<CDefensiveWeaponObject*>(g_pObjectMng->GetMoverObject(body.second));
}

}  // namespace

void PlayScene::receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_ENTER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_ENTER");
    std::uint32_t playerId = 0;
    if (CDefensiveWeaponObject* weapon = RideNoticeWeapon(packet, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_ENTER", playerId))
        weapon->SetRider(playerId);
}

void PlayScene::receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_LEAVE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_LEAVE");
    std::uint32_t playerId = 0;
    if (CDefensiveWeaponObject* weapon = RideNoticeWeapon(packet, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_LEAVE", playerId))
        weapon->SetRider(0);
}
