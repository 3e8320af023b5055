// The play scene's handlers of the personal room (main 38): who already
// uses which furniture when the player comes in.
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/MyRoomRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"

// Every user whose player and furniture are there sits down at once; the
// others wait as the local player's pending furniture uses (all of them
// while no room is built).
void PlayScene::receive_eSUB_CMD_MYROOM_ITEM_USED_USERS(XPacket& packet) {
    std::vector<STFurnitureUser> users;
    if (!ReadFurnitureUsers(packet, users)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MYROOM_ITEM_USED_USERS : unreadable body");
        return;
    }
    CMyPlayer* me = GetMyPlayer();
    if (!me || !g_pObjectMng) return;
    IFurnitureLayer* layer = GetActiveFurnitureLayer();
    for (const STFurnitureUser& user : users) {
        CPlayer* player = layer ? g_pObjectMng->GetPlayer(user.userId) : nullptr;
        if (player && layer->FindBatchObject(user.furnitureSerial)) {
            const auto serial = static_cast<std::uint64_t>(user.furnitureSerial);
            player->UseFurniture(layer, static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(serial >> 32),
                                 user.bytes[0], user.bytes[1]);
            continue;
        }
        me->AddRoomItemUser(CMyPlayer::MakeRoomItemUser(user.userId, user.furnitureSerial, user.bytes[0], user.bytes[1]));
    }
}
