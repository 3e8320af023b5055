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
#include "UI/Dialog/Hud/DefensiveWeaponUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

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

// The local player's gauge follows its ride: shown with the weapon on
// mounting, hidden (the weapon forgotten) on dismounting.
void ShowLocalRideGauge(std::uint32_t playerId, CDefensiveWeaponObject* weapon) {
    if (!g_pObjectMng || playerId == 0 || playerId != g_pObjectMng->GetMyPlayerID()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* gauge = panel ? panel->GetDialogAs<DefensiveWeaponUI_cl>(DefensiveWeaponUI_cl::kWindowIndex) : nullptr;
    if (!gauge) return;
    if (weapon) {
        gauge->SetWeapon(weapon);
        gauge->ShowGauge();
    } else {
        gauge->HideGauge();
    }
}

}  // namespace

void PlayScene::receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_ENTER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_ENTER");
    std::uint32_t playerId = 0;
    if (CDefensiveWeaponObject* weapon = RideNoticeWeapon(packet, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_ENTER", playerId))
    {
        weapon->SetRider(playerId);
        ShowLocalRideGauge(playerId, weapon);
    }
}

void PlayScene::receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_LEAVE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_LEAVE");
    std::uint32_t playerId = 0;
    if (CDefensiveWeaponObject* weapon = RideNoticeWeapon(packet, "receive_eSUB_CMD_MONSTER_DEFENSIVE_WEAPON_LEAVE", playerId))
    {
        weapon->SetRider(0);
        ShowLocalRideGauge(playerId, nullptr);
    }
}
