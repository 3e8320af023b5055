// The league inventory's answers: the contents, the own moves and the moves
// of the other members. Window 76 holds the only copy of the contents.
#include <cstdint>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace {

constexpr int kLeagueStorage = LeagueInventoryDialog_cl::kLeagueType;

bool IsBagStorage(int type) { return type == 2 || type == 4 || type == 13; }

// The stored items' side records go to the managers every item window reads
// (tooltips, the socket and brooch windows, repackaged costumes).
void StoreLeagueSideLists(const std::vector<STItemSocketInfo>& sockets, const std::vector<STItemBroachInfo>& brooches,
                          const std::vector<STTradeItemInfo>& packages) {
    for (const STItemSocketInfo& record : sockets) CMySocketManager::GetInstance().SetItemSockets(&record);
    for (const STItemBroachInfo& record : brooches) CMyBroachManager::GetInstance().AddBroach(&record);
    for (const STTradeItemInfo& record : packages) (void)CMyRePackageCostumeItemManager::GetInstance().AddItem(&record);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_LEAGUE_INVENTORY_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_INVENTORY_INFO");
    STLeagueInventoryInfo info;
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_LEAGUE_INVENTORY_INFO")) return;
    LeagueInventoryDialog_cl* window = InGameWindows::Dialog<LeagueInventoryDialog_cl>();
    if (!window) return;
    window->ResetContents();
    for (const STItemSlotInfo& entry : info.items)
        window->AddItem(kLeagueStorage, static_cast<std::int16_t>(entry.pos.slotPos), entry.item);
    window->MarkContentsValid();
    StoreLeagueSideLists(info.sockets, info.brooches, info.packages);
    if (!window->IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(LeagueInventoryDialog_cl::kWindowIndex, nullptr);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE");
    LeagueInventoryMoveRecord move;
    if (!HandlerBody::Read(packet, move, "receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE")) return;
    LeagueInventoryDialog_cl* window = InGameWindows::Dialog<LeagueInventoryDialog_cl>();
    InventoryDialog_cl* bags = InGameWindows::Dialog<InventoryDialog_cl>();
    STItemInfo moved;
    if (IsBagStorage(move.sourceType)) {
        if (bags)
            bags->ApplyItemMove(move.sourceType, move.sourcePos, move.sourceItemId, move.targetType, move.targetPos,
                                move.targetItemId, moved);
    } else if (move.sourceType == kLeagueStorage) {
        if (window)
            window->TakeOutItem(move.sourceType, move.sourcePos, move.sourceItemId, move.targetType, move.targetPos,
                                move.targetItemId, moved);
    } else {
        CDebugLog::ShowLog(1, "LeagueInventory Item Move Error SrcType[%d]  DesType[%d]", move.sourceType,
                           move.targetType);
        // Nothing was taken out: the destination keeps its item and the
        // league inventory is asked for again.
        if (window) window->RequestContents();
        return;
    }
    if (IsBagStorage(move.targetType)) {
        if (bags) bags->ApplyItemMoveToSlot(move.targetType, move.targetPos, moved);
    } else if (move.targetType == kLeagueStorage) {
        if (window) window->PutInItem(move.targetType, move.targetPos, moved);
    }
}

void PlayScene::receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE_CAST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE_CAST");
    STLeagueInventoryMoveCast cast;
    if (!HandlerBody::Read(packet, cast, "receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE_CAST")) return;
    LeagueInventoryDialog_cl* window = InGameWindows::Dialog<LeagueInventoryDialog_cl>();
    if (!window || !window->IsContentsValid()) return;
    // values16: the source and target positions; valueByte: the kind.
    const int source = cast.values16[0];
    const int target = cast.values16[1];
    switch (cast.valueByte) {
    case 0:
        window->AddItem(kLeagueStorage, target, cast.item);
        StoreLeagueSideLists(cast.sockets, cast.brooches, cast.packages);
        break;
    case 1: window->RemoveItem(source); break;
    case 2: {
        // A move inside the league inventory: the item taken from the source
        // (a target's item goes back to the source) lands on the target.
        STItemInfo moved;
        window->TakeOutItem(kLeagueStorage, source, 0, kLeagueStorage, target, 0, moved);
        window->PutInItem(kLeagueStorage, target, moved);
        break;
    }
    default:
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_LEAGUE_INVENTORY_MOVE_CAST  undefined type(%d)", cast.valueByte);
        break;
    }
}
