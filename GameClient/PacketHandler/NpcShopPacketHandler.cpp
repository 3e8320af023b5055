// The play scene's NPC shop answers (main 9, subs 1 to 6, 16 to 18 and 52):
// bought and sold items in the item windows with their chat lines, the
// repurchase list of the shop window and the buy-limit counts of the
// customer grade manager. A body that does not read whole applies nothing
// (one log line).
#include <cstdint>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace NpcShopHandlers {

// Applies the server's shop answers to the item windows, the shop window and the buy counts.
// Windows are looked up anew for each answer and may be absent, in which case their part is
// skipped and the rest still runs. Buying and selling change the item slots first, then write chat
// lines and refresh the money shown. The buy counts live in two separate sets of the grade
// manager, and the shop list is redrawn after they change, since it would otherwise show old
// counts.
constexpr std::uint32_t kBoughtText = 334;
// This text takes just the item name, while the ordinary purchase text takes the name and the
// price.
constexpr std::uint32_t kBoughtCubeText = 29062;
constexpr std::uint32_t kSoldText = 336;
// A money-like item whose purchase writes no line.
constexpr std::int32_t kMoneyItemId = 800000999;
// Slots of this kind belong to the cube window and are not among the inventory kinds.
constexpr int kCubeKind = 11;
// A sold item with this state counts 1 per piece, so the amount shown equals its count.
constexpr int kSaleStateUnitPrice = 2;
constexpr int kMoneyKindGold = 1;
constexpr int kMoneyKindOwnCurrency = 6;
constexpr int kMoneyKindSold = 4;
constexpr int kActSoundMode = 4;
constexpr int kSystemLineType = 7;
constexpr int kSystemChannel = 4;
constexpr int kQuickMenuInventoryAlarm = 0;
// An item record whose state has this bit is never taken as the same item.
constexpr std::uint8_t kStateBitNotSame = 0x04;

using InGameWindows::Dialog;
InventoryDialog_cl* Inventory() { return Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex); }
ShopDialog_cl* Shop() { return Dialog<ShopDialog_cl>(ShopDialog_cl::kWindowIndex); }
ChattingDialog_cl* Chat() { return Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting); }

// The kinds whose slots belong to the inventory window. Purchases and sales of any other kind do
// not touch that window.
bool IsInventoryKind(int kind) { return kind == 2 || kind == 4 || kind == 13; }

// Accepts a null row and returns null for it, so a lookup result can be passed in unchecked. A
// non-null script therefore also proves that the row exists.
const TB_ITEM_SCRIPT* ScriptOf(const TB_ITEM* row) {
    return row ? CTableManager::FindItemScript(row->f14) : nullptr;
}

void SystemLine(ChattingDialog_cl& chat, const std::wstring& text) {
    // An empty text would otherwise leave a blank line in the chat.
    if (text.empty()) return;
    chat.AddMessage(text, 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
}

void RefreshShopList() {
    if (ShopDialog_cl* shop = Shop(); shop && shop->IsOpen()) shop->RefreshList();
}

// Writes the listed counts into one of the two sets, chosen by the flag. Entries not in the list
// are left alone, so a caller that wants a full replacement clears the set first.
void StoreCounts(const STShopItemStockList& list, bool first) {
    CCustomerGradeMgr& grade = CCustomerGradeMgr::GetInstance();
    for (const STShopItemStock& stock : list.stock) {
        if (first) grade.SetFirstShopBuyCount(stock.shopId, stock.itemId, stock.count);
        else grade.SetSecondShopBuyCount(stock.shopId, stock.itemId, stock.count);
    }
}

}  // namespace NpcShopHandlers

// Puts bought items into their windows, then announces the purchase once, however many slots it
// filled.
void PlayScene::receive_eSUB_CMD_SHOP_BUY(XPacket& packet) {
    namespace N = NpcShopHandlers;
    STShopBuyResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_BUY")) return;
    ChattingDialog_cl* chat = N::Chat();
    InventoryDialog_cl* inventory = N::Inventory();
    bool first = true;
    for (const STItemSlotInfo& entry : body.slots.items) {
        const int kind = entry.pos.invenType;
        // The slot is read as a signed 16-bit number, so 0xFFFF becomes -1.
        const int slot = static_cast<std::int16_t>(entry.pos.slotPos);
        if (N::IsInventoryKind(kind) && inventory) {
            const STItemInfo* held = inventory->FindSlot(kind, slot);
            // Decides between overwriting and adding. With 10 held, an entry of the same item with
            // 10 or 8 overwrites the slot, while one with 12 goes through the add call. An empty
            // slot, another item id or the excluded state bit also leads to the add call.
            const bool same = held && (held->state & N::kStateBitNotSame) == 0 && held->itemId == entry.item.itemId &&
                              held->count >= entry.item.count;
            if (same) (void)inventory->SetSlotItem(kind, slot, entry.item);
            else (void)inventory->AddItem(kind, slot, entry.item, false);
            // The alarm counts once per inventory entry, and only while the window is closed and
            // the player cannot see the items arrive.
            if (!inventory->IsOpen())
                if (auto* menu = N::Dialog<QuickMenuDialog_cl>(InGameWindowIndex::kQuickMenu))
                    menu->AddAlarmCount(N::kQuickMenuInventoryAlarm);
        } else if (kind == N::kCubeKind) {
            if (auto* cube = N::Dialog<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex))
                (void)cube->SetSlotItem(kind, slot, entry.item);
        }
        // Only the first entry can write the line. The flag is cleared after it in any case, so if
        // the money item comes first, the items behind it stay silent.
        if (first && chat && entry.item.itemId != N::kMoneyItemId) {
            const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(entry.item.itemId));
            if (const TB_ITEM_SCRIPT* script = N::ScriptOf(row)) {
                const std::wstring& name = script->markedText;
                if (kind == N::kCubeKind) {
                    N::SystemLine(*chat, FormatUITextW(N::kBoughtCubeText, {name.c_str()}));
                } else {
                    // Price and money kind come from the answer as a whole, not from the entry,
                    // which is why one line is enough.
                    const std::wstring money = UIManager::GetOptionValueTextW(body.moneyKind, body.price);
                    N::SystemLine(*chat, FormatUITextW(N::kBoughtText, {name.c_str(), money.c_str()}));
                }
            }
        }
        first = false;
    }
    // Refreshed after the loop, when the inventory already holds the new items.
    if (auto* bar = N::Dialog<QuickSlotDialog_cl>(InGameWindowIndex::kQuickSlot)) bar->RefreshItemSlots(false);
    CUISoundManager::PlayActSound("Item_Buy", N::kActSoundMode);
    if (ShopDialog_cl* shop = N::Shop(); shop && shop->IsOpen()) shop->RefreshMoney(body.moneyKind);
}

// Removes the sold items and writes one chat line per item, unlike a purchase. The amounts are
// worked out here from the item table, as the body carries no price.
void PlayScene::receive_eSUB_CMD_SHOP_SELL(XPacket& packet) {
    namespace N = NpcShopHandlers;
    STItemInfoList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_SELL")) return;
    ShopDialog_cl* shop = N::Shop();
    // False when there is no shop window, in which case the ordinary price and money kind are
    // used.
    const bool ownCurrency = shop && shop->HasCurrencyFlag(ShopDialog_cl::kCurrencyFlagOwnCurrency);
    ChattingDialog_cl* chat = N::Chat();
    InventoryDialog_cl* inventory = N::Inventory();
    for (const STItemSlotInfo& entry : body.items) {
        const int kind = entry.pos.invenType;
        if (N::IsInventoryKind(kind) && inventory)
            inventory->RemoveItem(kind, static_cast<std::int16_t>(entry.pos.slotPos), true);
        // Tested after the removal, so a missing chat window does not keep a sold item in the
        // inventory.
        if (!chat) continue;
        const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(entry.item.itemId));
        const TB_ITEM_SCRIPT* script = N::ScriptOf(row);
        if (!script) continue;
        // The state is checked first and overrides both prices; otherwise the shop's currency flag
        // chooses between the two price columns. The row can be used here because a script was
        // found through it.
        const std::int64_t unit = entry.item.state == N::kSaleStateUnitPrice ? 1
                                  : ownCurrency                              ? static_cast<std::int64_t>(row->f8)
                                                                             : static_cast<std::int64_t>(row->f6);
        const std::int64_t count = static_cast<std::int16_t>(entry.item.count);
        // Computed in 64 bits so that large stacks do not overflow. A unit price of 250 and a
        // count of 3 give 750; a count of 1, 0 or less gives the plain 250.
        const std::int64_t amount = count > 1 ? unit * count : unit;
        const std::wstring money =
            UIManager::GetOptionValueTextW(ownCurrency ? N::kMoneyKindOwnCurrency : N::kMoneyKindGold, amount);
        N::SystemLine(*chat, FormatUITextW(N::kSoldText, {script->markedText.c_str(), money.c_str()}));
    }
    if (shop && shop->IsOpen()) shop->RefreshMoney(N::kMoneyKindSold);
    CUISoundManager::PlayActSound("Item_Sell", N::kActSoundMode);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_SELL");
}

// Replaces the repurchase list in the shop window, so an empty answer empties it. The list is kept
// nowhere else here, and without the window it is dropped.
void PlayScene::receive_eSUB_CMD_SHOP_REPURCHASER_LIST(XPacket& packet) {
    STRepurchaseList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_REPURCHASER_LIST")) return;
    if (ShopDialog_cl* shop = NpcShopHandlers::Shop()) {
        shop->ClearRepurchaseList();
        shop->AddRepurchaseItems(body);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_REPURCHASER_LIST");
}

void PlayScene::receive_eSUB_CMD_SHOP_REPURCHASER_ADD(XPacket& packet) {
    STRepurchaseList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_REPURCHASER_ADD")) return;
    // Adds to the entries already listed; nothing is cleared first.
    if (ShopDialog_cl* shop = NpcShopHandlers::Shop()) shop->AddRepurchaseItems(body);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_REPURCHASER_ADD");
}

// Moves items back from the repurchase list: each entry is set into its slot and taken off the
// list by its serial. The two windows are tested separately, so one of them may be missing.
void PlayScene::receive_eSUB_CMD_SHOP_REPURCHASER(XPacket& packet) {
    namespace N = NpcShopHandlers;
    STItemInfoList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_REPURCHASER")) return;
    InventoryDialog_cl* inventory = N::Inventory();
    ShopDialog_cl* shop = N::Shop();
    for (const STItemSlotInfo& entry : body.items) {
        // Bought back: the item is not new.
        if (inventory)
            (void)inventory->SetSlotItem(entry.pos.invenType, static_cast<std::int16_t>(entry.pos.slotPos), entry.item);
        if (shop) (void)shop->RemoveRepurchaseItem(entry.item.serial);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_REPURCHASER");
}

// Takes an entry off the repurchase list without giving an item back: the body is just a serial.
// Its log line has the same name as that of the handler above.
void PlayScene::receive_eSUB_CMD_SHOP_REPURCHASER_Sub6(XPacket& packet) {
    STValueBody<std::int64_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_REPURCHASER_Sub6")) return;
    if (ShopDialog_cl* shop = NpcShopHandlers::Shop()) (void)shop->RemoveRepurchaseItem(body.value);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_REPURCHASER");
}

// A full load. Both sets are cleared only once the body has been read, so a bad body leaves the
// old counts in place.
void PlayScene::receive_eSUB_CMD_SHOP_ITEM_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_ITEM_LOAD");
    STShopItemStockLists body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_ITEM_LOAD")) return;
    CCustomerGradeMgr& grade = CCustomerGradeMgr::GetInstance();
    grade.ClearFirstShopBuyCounts();
    grade.ClearSecondShopBuyCounts();
    NpcShopHandlers::StoreCounts(body.first, true);
    NpcShopHandlers::StoreCounts(body.second, false);
    NpcShopHandlers::RefreshShopList();
}

void PlayScene::receive_eSUB_CMD_SHOP_ITEM_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_ITEM_UPDATE");
    STShopItemUpdate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_ITEM_UPDATE")) return;
    // Changes one entry, keyed by shop and item, in the first set. The count is taken as signed
    // 16-bit.
    CCustomerGradeMgr::GetInstance().SetFirstShopBuyCount(body.first, body.second,
                                                          static_cast<std::int16_t>(body.value16));
    NpcShopHandlers::RefreshShopList();
}

void PlayScene::receive_eSUB_CMD_SHOP_ITEM_UPDATE_Sub52(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_ITEM_UPDATE");
    STShopItemUpdate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_ITEM_UPDATE_Sub52")) return;
    // The counterpart for the second set. The body has the same shape, so only the handler tells
    // which set is meant.
    CCustomerGradeMgr::GetInstance().SetSecondShopBuyCount(body.first, body.second,
                                                           static_cast<std::int16_t>(body.value16));
    NpcShopHandlers::RefreshShopList();
}

// Resets only the listed entries, each in its own set, and keeps the rest. A load, by contrast,
// starts from empty sets.
void PlayScene::receive_eSUB_CMD_SHOP_ITEM_INIT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_ITEM_INIT");
    STShopItemStockLists body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_ITEM_INIT")) return;
    CCustomerGradeMgr& grade = CCustomerGradeMgr::GetInstance();
    for (const STShopItemStock& stock : body.first.stock) grade.ResetFirstShopBuyCount(stock.shopId, stock.itemId);
    for (const STShopItemStock& stock : body.second.stock) grade.ResetSecondShopBuyCount(stock.shopId, stock.itemId);
    NpcShopHandlers::RefreshShopList();
}
