// Social items coming into view and leaving it (main 45): the registry builds
// and removes the objects; users not loaded yet keep a reservation of their
// seat until their player appears.
#include "GameObject/CMyPlayer.h"
#include "GameObject/CObjectMng.h"
#include "GameObject/CSocialItemObject.h"
#include "GameObject/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

namespace {

// The seat of a user: the first of the four that holds it (0 and 0 when none
// does).
void FindSeat(const STSocialItemInfo& info, std::uint32_t userId, std::uint8_t& seat, std::uint8_t& seatState) {
    seat = 0;
    seatState = 0;
    for (int i = 0; i < STSocialItemInfo::kSlots; ++i)
        if (info.slots[i].slotUserId == userId) {
            seat = static_cast<std::uint8_t>(i);
            seatState = info.slots[i].slotState;
            return;
        }
}

// Users who are not loaded keep their seat for when their player appears; a
// loaded player takes its pose through the player code.
void ReserveAbsentUsers(CObjectMng& registry, const STSocialItemInfo& info) {
    for (const std::uint32_t userId : info.users) {
        const CMoverEx* user = registry.GetMoverObject(userId);
        if (user && user->GetType() == CGameObject::TYPE_PLAYER) continue;
        std::uint8_t seat = 0;
        std::uint8_t seatState = 0;
        FindSeat(info, userId, seat, seatState);
        registry.AddSocialItemUseInfo(userId, info.socialItemId, info.objectId, seat, seatState);
    }
}

void PlaceSocialItem(CObjectMng& registry, const STSocialItemInInfo& record) {
    if (CSocialItemObject* object = registry.CreateSocialItemObject(record)) {
        object->SetInfo(record.info);
        if (object->HasFurnitureKind2()) object->PlayIdleEffect();
        if (record.info.ownerId == registry.GetMyPlayerID())
            if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddMoverMapIcon(record.info.objectId);
    }
    ReserveAbsentUsers(registry, record.info);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_IN(XPacket& packet) {
    STSocialItemInInfo record;
    if (!HandlerBody::Read(packet, record, "receive_eSUB_CMD_SOCIAL_ITEM_IN")) return;
    if (g_pObjectMng) PlaceSocialItem(*g_pObjectMng, record);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_IN");
}

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_INFOS(XPacket& packet) {
    STSocialItemInfos list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_SOCIAL_ITEM_INFOS")) return;
    if (g_pObjectMng)
        for (const STSocialItemInInfo& record : list.objects) PlaceSocialItem(*g_pObjectMng, record);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_INFOS");
}

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_OUT(XPacket& packet) {
    STSocialItemInfo info;
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_SOCIAL_ITEM_OUT")) return;
    if (CObjectMng* registry = g_pObjectMng) {
        for (const std::uint32_t userId : info.users)
            if (!registry->GetMoverObject(userId)) registry->TakeSocialItemUseInfo(userId);
        if (CMyPlayer* me = registry->GetMyPlayer()) me->ClearDropTarget(info.objectId, false);
        // The item shows its end effect and leaves the world a second later.
        if (CSocialItemObject* object = registry->GetSocialItemObject(info.objectId)) object->End();
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_OUT");
}
