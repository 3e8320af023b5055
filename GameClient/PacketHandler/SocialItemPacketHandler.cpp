// Social items (main 45): the registry builds and removes the objects, loaded
// players take and leave their seats through the player code, and users not
// loaded yet keep a reservation of their seat until their player appears.
// The answers to the local player's own requests open its request gate.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/Community/SocialItemUseDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kCardMatchKind = 3;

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

// The user as a loaded player, or null.
CPlayer* LoadedPlayer(CObjectMng& registry, std::uint32_t userId) {
    CMoverEx* user = registry.GetMoverObject(userId);
    return user && user->GetType() == CGameObject::TYPE_PLAYER ? dynamic_cast<CPlayer*>(user) : nullptr;
}

// Every user takes its seat: a loaded player at once, any other keeps a
// reservation for when its player appears.
void SeatUsers(CObjectMng& registry, const STSocialItemInfo& info) {
    for (const std::uint32_t userId : info.users) {
        std::uint8_t seat = 0;
        std::uint8_t seatState = 0;
        FindSeat(info, userId, seat, seatState);
        if (CPlayer* player = LoadedPlayer(registry, userId))
            player->SetSocialItemState(info.socialItemId, info.objectId, seat, seatState);
        else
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
    SeatUsers(registry, record.info);
}

// A loaded player leaves its pose where it stands.
void StandUpInPlace(CPlayer& player) { player.UpdateSocialItemState(player.GetPosition(), player.GetYaw()); }

// The answer concerns the local player: its next request may go out.
void OpenGateIfMine(CObjectMng& registry, std::uint32_t userId) {
    CMyPlayer* me = registry.GetMyPlayer();
    if (me && userId == registry.GetMyPlayerID()) me->SetSocialItemReady(true);
}

// A use of a furniture piece of a personal room (the window shows none).
bool IsFurnitureUse(const TB_SOCIAL_ITEM& row) {
    return CTableManager::FindMyroomFurniture(row.furnitureId) && row.kind != 2;
}

// A user starts or ends a use of the object. The window that shows it
// closes for the local player's own start or end and shows the new places
// for another user's; a start of the local player while the window shows
// nothing takes the object over and opens the window. `shownWhileActive`:
// a window not open but holding an object counts as showing it.
void DriveSocialItemWindow(CObjectMng& registry, const CSocialItemObject& object, std::uint32_t userId, bool start,
                           bool shownWhileActive) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* window = panel ? panel->GetDialogAs<SocialItemUseDialog_cl>(SocialItemUseDialog_cl::kWindowIndex) : nullptr;
    if (!window) return;
    const bool mine = userId == registry.GetMyPlayerID();
    const bool showing = window->IsOpen() || (shownWhileActive && window->IsActive());
    if (showing) {
        if (window->GetSocialObjectId() != object.GetID()) return;
        if (mine)
            panel->Toggle(SocialItemUseDialog_cl::kWindowIndex, nullptr);
        else
            window->UpdateUserCount(object.HasFreePlace(), object.GetUserCount(), object.GetMaxUsers());
        return;
    }
    if (!start || !mine) return;
    if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay))
        hud->RemoveDropTarget(object.GetID());
    window->SetSocialItemObject(&object);
    panel->Toggle(SocialItemUseDialog_cl::kWindowIndex, nullptr);
}

CardMatchGameDialog_cl* CardMatchWindow(InGamePanel_cl* panel) {
    return panel ? panel->GetDialogAs<CardMatchGameDialog_cl>(CardMatchGameDialog_cl::kWindowIndex) : nullptr;
}

// The local player takes a seat at a card-match table: the game window takes
// the table over and opens, unless it is open or set up already.
void OpenCardMatchWindow(CObjectMng& registry, const CSocialItemObject& object, std::uint32_t userId) {
    InGamePanel_cl* panel = GetInGamePanel();
    CardMatchGameDialog_cl* window = CardMatchWindow(panel);
    if (!window || window->IsOpen() || window->IsGameReady() || userId != registry.GetMyPlayerID()) return;
    if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay))
        hud->RemoveDropTarget(object.GetID());
    window->OnSocialItemUse(&object);
    panel->Toggle(CardMatchGameDialog_cl::kWindowIndex, nullptr);
}

// The card-match window showing the object closes: for the local player's
// leaving, or when the object goes before a game started.
void CloseCardMatchWindow(std::uint32_t objectId, bool whenStarted) {
    InGamePanel_cl* panel = GetInGamePanel();
    CardMatchGameDialog_cl* window = CardMatchWindow(panel);
    if (!window || !window->IsOpen() || window->GetGameObjectId() != objectId) return;
    if (!whenStarted && window->IsGameStarted()) return;
    panel->Toggle(CardMatchGameDialog_cl::kWindowIndex, nullptr);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_START(XPacket& packet) {
    STSocialItemInfo info;
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_SOCIAL_ITEM_START")) return;
    if (CObjectMng* registry = g_pObjectMng) {
        if (CMyPlayer* me = registry->GetMyPlayer()) me->SetSocialItemReady(true);
        registry->SetCurrentSocialItemID(info.objectId);
    }
    // A card-match table is taken at once.
    const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(info.socialItemId);
    if (row && row->kind == kCardMatchKind)
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SOCIAL_ITEM_USE(info.objectId, 0);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_START");
}

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_USE(XPacket& packet) {
    STSocialItemUseResult use;
    if (!HandlerBody::Read(packet, use, "receive_eSUB_CMD_SOCIAL_ITEM_USE")) return;
    if (CObjectMng* registry = g_pObjectMng) {
        const STSocialItemInfo& info = use.info;
        if (CPlayer* player = LoadedPlayer(*registry, use.userId)) {
            player->StopMoving();
            player->SetPosition(hkvVec3(use.x, use.y, use.z));
            player->ApplyYaw(use.direction, 1);  // seated facing the direction at once
            player->SetSocialItemState(info.socialItemId, info.objectId, use.slotIndex, use.slotState);
        } else {
            registry->AddSocialItemUseInfo(use.userId, info.socialItemId, info.objectId, use.slotIndex,
                                           use.slotState);
        }
        if (const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(info.socialItemId))
            if (CSocialItemObject* object = registry->GetSocialItemObject(info.objectId)) {
                object->SetInfo(info);
                if (IsFurnitureUse(*row)) {
                } else if (row->kind == kCardMatchKind) {
                    OpenCardMatchWindow(*registry, *object, use.userId);
                } else {
                    DriveSocialItemWindow(*registry, *object, use.userId, true, true);
                }
            }
        if (CMyPlayer* me = registry->GetMyPlayer()) me->ClearDropTarget(info.objectId, false);
        OpenGateIfMine(*registry, use.userId);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_USE");
}

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_USE_Sub3(XPacket& packet) {
    STSocialItemStopResult stop;
    if (!HandlerBody::Read(packet, stop, "receive_eSUB_CMD_SOCIAL_ITEM_USE_Sub3")) return;
    if (CObjectMng* registry = g_pObjectMng) {
        const STSocialItemInfo& info = stop.info;
        if (!registry->GetMoverObject(stop.userId))
            registry->TakeSocialItemUseInfo(stop.userId);
        else if (CPlayer* player = LoadedPlayer(*registry, stop.userId))
            player->UpdateSocialItemState(hkvVec3(stop.x, stop.y, stop.z), stop.direction);
        if (CSocialItemObject* object = registry->GetSocialItemObject(info.objectId)) {
            object->SetInfo(info);
            DriveSocialItemWindow(*registry, *object, stop.userId, false, false);
        }
        if (stop.userId == registry->GetMyPlayerID()) CloseCardMatchWindow(info.objectId, true);
        if (CMyPlayer* me = registry->GetMyPlayer()) me->ClearDropTarget(info.objectId, true);
        OpenGateIfMine(*registry, stop.userId);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_USE");
}

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_END(XPacket& packet) {
    STSocialItemInfo info;
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_SOCIAL_ITEM_END")) return;
    if (CObjectMng* registry = g_pObjectMng) {
        // Loaded players stand up where they are; an absent user keeps its
        // reservation.
        for (const std::uint32_t userId : info.users) {
            CMoverEx* user = registry->GetMoverObject(userId);
            if (!user) continue;
            if (CPlayer* player = LoadedPlayer(*registry, userId))
                StandUpInPlace(*player);
            else
                registry->TakeSocialItemUseInfo(userId);
        }
        // The seats empty; the item stays until its out message.
        if (CSocialItemObject* object = registry->GetSocialItemObject(info.objectId)) object->EndUse();
        if (CMyPlayer* me = registry->GetMyPlayer()) {
            me->SetSocialItemStateValue(1);
            me->SetSocialItemReady(true);
        }
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_END");
}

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
        for (const std::uint32_t userId : info.users) {
            if (!registry->GetMoverObject(userId))
                registry->TakeSocialItemUseInfo(userId);
            else if (CPlayer* player = LoadedPlayer(*registry, userId))
                StandUpInPlace(*player);
        }
        if (CMyPlayer* me = registry->GetMyPlayer()) me->ClearDropTarget(info.objectId, false);
        if (registry->GetCurrentSocialItemID() == info.objectId) registry->SetCurrentSocialItemID(0);
        // The item shows its end effect and leaves the world a second later.
        if (CSocialItemObject* object = registry->GetSocialItemObject(info.objectId)) object->End();
        // The window that shows the item closes with it.
        InGamePanel_cl* panel = GetInGamePanel();
        auto* window = panel ? panel->GetDialogAs<SocialItemUseDialog_cl>(SocialItemUseDialog_cl::kWindowIndex) : nullptr;
        if (window && window->IsOpen() && window->GetSocialObjectId() == info.objectId)
            panel->Toggle(SocialItemUseDialog_cl::kWindowIndex, nullptr);
        CloseCardMatchWindow(info.objectId, false);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_OUT");
}

// The card-match game's answers reach the window whether it is open or not.
void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_PLAY_START(XPacket& packet) {
    STSocialItemPlayStart start;
    if (!HandlerBody::Read(packet, start, "receive_eSUB_CMD_SOCIAL_ITEM_PLAY_START")) return;
    if (CardMatchGameDialog_cl* window = CardMatchWindow(GetInGamePanel())) window->SetCardList(start);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_PLAY_START");
}

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_PLAY_GAME(XPacket& packet) {
    STCardTurn turn;
    if (!HandlerBody::Read(packet, turn, "receive_eSUB_CMD_SOCIAL_ITEM_PLAY_GAME")) return;
    if (CardMatchGameDialog_cl* window = CardMatchWindow(GetInGamePanel())) window->OnPlayGame(turn);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_PLAY_GAME");
}

void PlayScene::receive_eSUB_CMD_SOCIAL_ITEM_PLAY_USERINFO(XPacket& packet) {
    STCardUserInfo info;
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_SOCIAL_ITEM_PLAY_USERINFO")) return;
    if (CardMatchGameDialog_cl* window = CardMatchWindow(GetInGamePanel())) window->OnPlayUserInfo(info);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SOCIAL_ITEM_PLAY_USERINFO");
}
