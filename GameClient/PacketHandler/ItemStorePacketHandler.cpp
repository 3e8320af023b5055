// The item stores (main 8, the repairs of main 24 and the enhancement
// acknowledgements of main 19): the server's records go into the item
// windows' slots, which are the client's only copy of the stores; the
// dependent windows are refreshed. Only the move answers anything (its
// timing echo). A body that does not read whole changes nothing.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "PacketHandler/TimingAnswer.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"

namespace ItemStoreHandlers {

using ItemStoreRouting::IsBankType;
using ItemStoreRouting::IsEquipType;
using ItemStoreRouting::IsInventoryType;

constexpr int kCubeType = CubeInventoryDialog_cl::kCubeType;
constexpr int kLeagueType = LeagueInventoryDialog_cl::kLeagueType;
// A window index for the panel lookup, not an item type: it is only used to find the status window
// and to ask whether it is open.
constexpr int kStatusWindow = 16;
// The NPC shop counts this item as its currency kind 4.
constexpr std::int32_t kShopCurrencyItem = 800000999;
constexpr int kShopCurrencyKind = 4;
constexpr int kSkillWindow = 3;
constexpr int kRouletteItemKind = 1;
constexpr int kGainItemKind = 4;
// Format text that takes one number, the count of cube items stored by a single creation message.
constexpr int kCubeItemsAddedText = 18083;
// This repair text takes two arguments, the item name and then the cost; the two after it take the
// cost alone. RepairCostLine picks the argument list by whether it was given a name, so id and
// name must be passed to match.
constexpr std::uint32_t kRepairOneText = 460;
constexpr std::uint32_t kRepairEquipText = 461;
constexpr std::uint32_t kRepairAllText = 462;
// Reasons of an item creation that float the item over the local player.
constexpr bool FloatsGain(std::uint8_t reason) { return reason == 4 || reason == 17; }
constexpr std::int32_t kNoItem = STItemInfo::kNoItem;
// Line-up copies: at most this many records of a bag.
constexpr std::size_t kLineUpBagCopy = 400;

// Borrowed pointers, looked up afresh for each message and not kept after it. Any of them may be
// null, so a handler either checks the windows it needs at the start or tests each one where it is
// used.
struct Windows {
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    BankDialog_cl* bank = nullptr;
    CubeInventoryDialog_cl* cube = nullptr;
    LeagueInventoryDialog_cl* league = nullptr;
    QuickSlotDialog_cl* quickSlot = nullptr;
};

// Without a panel the whole set stays null. A window found here therefore proves that the panel
// exists too, and handlers rely on that when they call w.panel after checking only a window.
Windows Find() {
    Windows w;
    w.panel = GetInGamePanel();
    if (!w.panel) return w;
    w.inventory = w.panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    w.equipment = w.panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    w.bank = w.panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex);
    w.cube = w.panel->GetDialogAs<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex);
    w.league = w.panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
    w.quickSlot = w.panel->GetDialogAs<QuickSlotDialog_cl>(InGameWindowIndex::kQuickSlot);
    return w;
}

template <class T>
T* Ui(const Windows& w, int index) {
    // A missing panel gives null just like a missing window, so callers need a single null test on
    // the result.
    return w.panel ? w.panel->GetDialogAs<T>(index) : nullptr;
}
bool IsOpenWindow(const Windows& w, int index) {
    // The lookup goes through the common dialog base, so one test serves every window index
    // whatever its concrete class; a missing window counts as closed.
    auto* dialog = Ui<QuillmarchDialogBase_cl>(w, index);
    return dialog && dialog->IsOpen();
}
CashShopUI_cl* VisibleCashShop(const Windows& w) {
    auto* shop = Ui<CashShopUI_cl>(w, InGameWindowIndex::kCashShop);
    // The shop is judged by IsVisible, where the other windows here are judged by IsOpen. A hidden
    // shop comes back as null, so callers need no second test.
    return shop && shop->IsVisible() ? shop : nullptr;
}
HeadUpDisplay_cl* Hud(const Windows& w) { return Ui<HeadUpDisplay_cl>(w, InGameWindowIndex::kHeadUpDisplay); }
void RefreshQuickSlots(const Windows& w) {
    if (w.quickSlot) w.quickSlot->RefreshItemSlots(false);
}
void RefreshStatusIfOpen(const Windows& w) {
    // A closed status window is left alone; the work is done only while the player can see the
    // numbers.
    if (IsOpenWindow(w, kStatusWindow))
        if (auto* status = Ui<StatusDialog_cl>(w, kStatusWindow)) status->SetSubStatus(false);
}
void RefreshSkillCountsIfOpen(const Windows& w) {
    if (IsOpenWindow(w, kSkillWindow))
        if (auto* skill = Ui<SkillDialog_cl>(w, kSkillWindow)) skill->RefreshItemCounts();
}
void RefreshShopCurrencyIfOpen(const Windows& w) {
    if (IsOpenWindow(w, ShopDialog_cl::kWindowIndex))
        if (auto* shop = Ui<ShopDialog_cl>(w, ShopDialog_cl::kWindowIndex)) shop->RefreshMoney(kShopCurrencyKind);
}
void RefreshRoulette() { CRouletteEventManager::GetInstance().UpdateDialog(kRouletteItemKind); }
// The wire slot is unsigned but is read as signed 16 bit: 5 stays 5, while 65535 becomes -1.
// Negative slots matter later, for example BestTab::IsSet refuses them.
int Slot(std::uint16_t wireSlot) { return static_cast<std::int16_t>(wireSlot); }

// The item sounds: the classify row's store, equip and unequip names.
enum class SoundKind { None = 0, Store = 1, Unequip = 2, Equip = 3 };
const TB_ITEM_CLASSIFY* ClassifyOf(std::int32_t itemId) {
    // The sign is tested before the cast, because -1 (no item) would otherwise be looked up as
    // 4294967295. The result is null when either the item row or its classify row is missing, and
    // PlayItemSound accepts that null.
    const TB_ITEM* item = itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(itemId)) : nullptr;
    return item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
}
void PlayItemSound(SoundKind kind, const TB_ITEM_CLASSIFY* row) {
    if (kind == SoundKind::None || !row) return;
    // None has already returned, so whatever is neither Store nor Equip here is Unequip. A row
    // with an empty name for the chosen kind plays nothing.
    const std::wstring& name = kind == SoundKind::Store ? row->dropSound : kind == SoundKind::Equip ? row->equipSound : row->unequipSound;
    if (name.empty()) return;
    // The converted string is a temporary that lives until the end of this statement, so the
    // pointer is valid for the duration of the call only.
    CUISoundManager::PlayItemSound(UIManager::WideToString(name.c_str()).c_str(), 0);
}

// The bag tab the message ends on: the highest type touched.
struct BestTab {
    // Starting at 0 means that an offer of type 0 never wins and that an untouched object reports
    // itself as not set.
    int type = 0;
    int slot = -1;
    void Offer(int t, int s) {
        // Strictly greater, so the first slot of the highest type is kept. Offers of (1, 5), (2,
        // 3) and (2, 7) end on type 2, slot 3.
        if (t > type) {
            type = t;
            slot = s;
        }
    }
    // Both parts must hold: a winning type whose wire slot was negative selects no tab.
    bool IsSet() const { return type > 0 && slot >= 0; }
};

void AddSystemChatLine(const Windows& w, const std::wstring& text) {
    // Without the chat window the line is dropped; nothing is queued for later.
    if (auto* chat = Ui<ChattingDialog_cl>(w, InGameWindowIndex::kChatting))
        chat->AddMessage(text, 0, nullptr, ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel,
                         nullptr, std::wstring(), 0, std::wstring());
}

// The cost in unsigned decimal: a cost past the signed range is shown as
// the server sent it, never negative.
std::wstring CostText(std::uint64_t cost) { return std::to_wstring(static_cast<unsigned long long>(cost)); }

// "%s + %d" with the upgrade byte when it is not 0, else "%s"; empty
// without the item's rows.
std::wstring RepairItemName(const STItemInfo& item) {
    // The item row leads to the script row, which holds the displayed text. The sign test keeps a
    // negative id from being looked up as a huge unsigned one.
    const TB_ITEM* row = item.itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return {};
    if (item.upgrade == 0) return script->markedText;
    // The number is appended as decimal text: an item with upgrade 7 reads as its name followed by
    // " + 7".
    return script->markedText + L" + " + std::to_wstring(item.upgrade);
}

void RepairCostLine(const Windows& w, std::uint32_t textId, const std::wstring* itemName, std::uint64_t cost) {
    // Held in a local because the format call below receives only a character pointer to it.
    const std::wstring costText = CostText(cost);
    // Without its text the line would be empty: none is added.
    if (!CTableManager::FindUIString(textId)) {
        CDebugLog::ShowLog(1, "RepairCostLine>> text %u is missing: no line for the cost %llu", textId,
                           static_cast<unsigned long long>(cost));
        // Leaving here affects the chat line only; the callers have already written the endurance
        // into the slots.
        return;
    }
    // A null name means a repair of several items, whose texts have a place for the cost alone. An
    // empty but present name still uses the two-argument form.
    if (itemName)
        AddSystemChatLine(w, FormatUITextW(textId, {itemName->c_str(), costText.c_str()}));
    else
        AddSystemChatLine(w, FormatUITextW(textId, {costText.c_str()}));
}

// The record of a position in whichever window holds it.
const STItemInfo* RecordAt(const Windows& w, int type, int slot) {
    // Each branch answers for its own type even when its window is missing, so a position is never
    // looked up in another window's slots. The pointer leads to the window's record and should be
    // used at once, before the slots change.
    if (IsEquipType(type)) return w.equipment ? w.equipment->FindEquipSlot(type, slot) : nullptr;
    if (IsInventoryType(type)) return w.inventory ? w.inventory->FindSlot(type, slot) : nullptr;
    if (IsBankType(type)) return w.bank ? w.bank->FindSlot(type, slot) : nullptr;
    if (type == kCubeType) return w.cube ? w.cube->FindSlot(type, slot) : nullptr;
    // League positions and unknown types have no record here. The repair handler treats this null
    // like a used-up kit.
    return nullptr;
}

}  // namespace ItemStoreHandlers

// ---- loads -----------------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_INVEN_INFO(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_INVEN_INFO");
    STItemInfoList list;
    // Nothing has been looked up or written yet, so a body that fails to read leaves the slots as
    // they were.
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_ITEM_INVEN_INFO")) return;
    const H::Windows w = H::Find();
    // All three windows are required together; if one is missing, the whole list is dropped
    // instead of being applied in part.
    if (!w.inventory || !w.equipment || !w.quickSlot) return;
    // Entries are written slot by slot without clearing first, unlike the cube load. Slots the
    // list does not name keep what they held, so a long inventory can arrive in several messages.
    for (const STItemSlotInfo& entry : list.items) {
        const int type = entry.pos.invenType;
        // Equipment positions are converted by PartSlot before use, inventory positions are used
        // as sent. Entries of other types are skipped.
        if (H::IsEquipType(type))
            w.equipment->SetItem(type, EquipmentDialog_cl::PartSlot(H::Slot(entry.pos.slotPos)), entry.item);
        else if (H::IsInventoryType(type))
            w.inventory->SetSlotItem(type, H::Slot(entry.pos.slotPos), entry.item);
    }
    // The views that depend on the slots are refreshed once, after the last entry, so that they
    // read the finished equipment and inventory.
    w.equipment->RefreshCostumeViewMarks();
    w.equipment->SetEqualizerName();
    H::RefreshQuickSlots(w);
    if (HeadUpDisplay_cl* hud = H::Hud(w)) hud->UpdateEnduranceGrade();
}

void PlayScene::receive_eSUB_CMD_ITEM_BANK_INFO(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BANK_INFO");
    STItemInfoList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_ITEM_BANK_INFO")) return;
    const H::Windows w = H::Find();
    // The bank window is the only requirement. The loop below passes each entry on with its type
    // unchecked, leaving it to the bank to sort the types.
    if (!w.bank) return;
    for (const STItemSlotInfo& entry : list.items)
        w.bank->SetSlotItem(entry.pos.invenType, H::Slot(entry.pos.slotPos), entry.item);
    // The button and alarm are set even for an empty list, and a missing menu does not stop the
    // roulette refresh below.
    if (auto* menu = H::Ui<QuickMenuDialog_cl>(w, InGameWindowIndex::kQuickMenu)) {
        menu->RefreshInventoryButton();
        menu->SetInventoryAlarm(true);
    }
    H::RefreshRoulette();
}

void PlayScene::receive_eSUB_CMD_ITEM_CUBE_INVEN_INFO(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    STItemInfoList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_ITEM_CUBE_INVEN_INFO")) return;
    const H::Windows w = H::Find();
    if (!w.cube) return;
    // The message is the full content of the cube: slots it does not name end up empty, and an
    // empty list empties the cube. Clearing comes after the successful read, so a broken body
    // cannot wipe the store.
    w.cube->ClearAllSlots();
    for (const STItemSlotInfo& entry : list.items)
        if (entry.pos.invenType == H::kCubeType) w.cube->SetSlotItem(H::kCubeType, H::Slot(entry.pos.slotPos), entry.item);
}

// ---- moves -------------------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_MOVE(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_MOVE");
    const H::Windows w = H::Find();
    // Checked before the body is read: without these three windows nothing is applied and no
    // timing echo is sent. The cube is not required and is tested where it is used.
    if (!w.equipment || !w.inventory || !w.bank) return;
    STTimed<STItemMoveResultList> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_MOVE")) return;
    // Starts a fresh log for this message. ApplyChangeLog closes the pair after the loop, so the
    // moves in between are handled as one change.
    w.equipment->ClearChangeLog();
    // The echo goes out as soon as the body has been read and before any entry is applied, so the
    // work below does not delay it.
    TimingAnswer::Send(body.timing);

    H::SoundKind sound = H::SoundKind::None;
    const TB_ITEM_CLASSIFY* soundRow = nullptr;
    bool equipmentTouched = false, equipped = false, viaEquipment = false;
    int equipTab = 0;
    H::BestTab inventoryTab, bankTab;
    auto* toolTip = H::Ui<ToolTip_cl>(w, InGameWindowIndex::kToolTip);
    // Each entry is handled in two halves: the source window gives up the item and fills the moved
    // record, then the target window stores that record. Entries are applied in the order sent,
    // since a later one may depend on a slot an earlier one changed.
    for (const STItemMoveResult& move : body.body.moves) {
        // Declared inside the loop so that each entry starts from a default record and nothing
        // carries over from the previous move.
        STItemInfo moved;
        const int sourceType = move.from.invenType, sourceSlot = H::Slot(move.from.slotPos);
        const int targetType = move.to.invenType, targetSlot = H::Slot(move.to.slotPos);
        if (H::IsEquipType(sourceType)) {
            w.equipment->ApplyMoveOut(sourceType, EquipmentDialog_cl::PartSlot(sourceSlot),
                                      static_cast<std::int32_t>(move.from.itemId), targetType, targetSlot,
                                      static_cast<std::int32_t>(move.to.itemId), moved);
            equipmentTouched = viaEquipment = true;
            // The enum order is the priority: Store, then Unequip, then Equip. Because the test is
            // strict, the first entry that reaches a kind also decides which item's classify row
            // supplies the sound.
            if (sound < H::SoundKind::Unequip) {
                sound = H::SoundKind::Unequip;
                soundRow = H::ClassifyOf(static_cast<std::int32_t>(move.to.itemId));
            }
            H::RefreshStatusIfOpen(w);
            w.inventory->RequestSlotRefresh(1);
        } else if (H::IsInventoryType(sourceType)) {
            w.inventory->ApplyItemMove(sourceType, sourceSlot, move.from.itemId, targetType, targetSlot, move.to.itemId,
                                       moved);
        } else if (H::IsBankType(sourceType)) {
            w.bank->ApplyItemMove(sourceType, sourceSlot, move.from.itemId, targetType, targetSlot, move.to.itemId, moved);
        } else if (sourceType == H::kCubeType && w.cube) {
            w.cube->ApplyItemMove(sourceType, sourceSlot, move.from.itemId, targetType, targetSlot, move.to.itemId, moved);
        }
        // The state comes from the message and replaces whatever the source record carried. It
        // must be set after the source half, which fills the record, and before the target half,
        // which stores it.
        moved.state = move.secondByte;
        const auto movedId = static_cast<std::int32_t>(move.to.itemId);
        if (H::IsEquipType(targetType)) {
            w.equipment->ApplyMoveIn(targetType, EquipmentDialog_cl::PartSlot(targetSlot), moved);
            // Only putting something on sets equipped, which later opens the equipment window;
            // taking something off sets just the other two flags.
            equipmentTouched = viaEquipment = equipped = true;
            // Type 1 shows tab 1, and the other equipment types show tab 3. With several equipped
            // items the last one decides.
            equipTab = targetType == 1 ? 1 : 3;
            if (sound < H::SoundKind::Equip) {
                sound = H::SoundKind::Equip;
                soundRow = H::ClassifyOf(movedId);
            }
            H::RefreshStatusIfOpen(w);
            w.inventory->RequestSlotRefresh(1);
        } else if (H::IsInventoryType(targetType) || H::IsBankType(targetType)) {
            if (H::IsInventoryType(targetType)) {
                w.inventory->ApplyItemMoveToSlot(targetType, targetSlot, moved);
                // The tab is only noted here and selected after the loop, so a message with many
                // moves switches the tab once.
                inventoryTab.Offer(targetType, targetSlot);
            } else {
                w.bank->ApplyItemMoveToSlot(targetType, targetSlot, moved);
                bankTab.Offer(targetType, targetSlot);
            }
            // A plain store sound never replaces an equipment sound. Taking an item off into the
            // bag sets Unequip in the source half, so this test fails and the unequip sound is the
            // one played.
            if (sound == H::SoundKind::None) {
                sound = H::SoundKind::Store;
                soundRow = H::ClassifyOf(movedId);
            }
        } else if (targetType == H::kCubeType) {
            // The cube window may be missing; the sound is still chosen, because the move itself
            // has taken place on the server.
            if (w.cube) w.cube->ApplyItemMoveToSlot(targetType, targetSlot, moved);
            if (sound == H::SoundKind::None) {
                sound = H::SoundKind::Store;
                soundRow = H::ClassifyOf(movedId);
            }
        }
        // Called after both halves of an entry, so the dialogs that follow a moved item see the
        // slots in their new state.
        if (toolTip) toolTip->RefreshMoveDialogs(sourceType, sourceSlot, targetType, targetSlot);
    }
    // Applied once for the whole message and only if an equipment slot was the source or the
    // target of some entry.
    if (equipmentTouched) w.equipment->ApplyChangeLog();
    if (inventoryTab.IsSet()) w.inventory->SetSelectTab(inventoryTab.type, inventoryTab.slot);
    if (bankTab.IsSet()) w.bank->SetSelectTab(bankTab.type, bankTab.slot);
    // True for moves in either direction, onto the equipment or off it. A shop that is not visible
    // is not told.
    if (viaEquipment)
        if (CashShopUI_cl* shop = H::VisibleCashShop(w)) shop->OnItemMove();
    H::RefreshQuickSlots(w);
    if (auto* netCafe = H::Ui<NetCafeBenefitDialog_cl>(w, NetCafeBenefitDialog_cl::kWindowIndex))
        netCafe->OnReceivedItemsMoved();
    H::PlayItemSound(sound, soundRow);
    // The window is brought up only when something was put on; taking items off leaves a closed
    // window closed.
    if (equipped && equipTab > 0) {
        // Toggle would close a window that is already open, hence the test first. The panel cannot
        // be null here, because the equipment window was found through it. The tab is chosen after
        // the opening.
        if (!w.equipment->IsOpen()) w.panel->Toggle(EquipmentDialog_cl::kWindowIndex, nullptr);
        w.equipment->SetSelectTab(equipTab);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_COMBINE(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_COMBINE");
    STItemCombineResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_COMBINE")) return;
    const H::Windows w = H::Find();
    if (!w.inventory || !w.bank) return;
    // One routine serves both stacks of a merge: the flag tells the window whether the slot is the
    // giving or the receiving one. Positions outside the inventory and the bank are ignored.
    const auto apply = [&](const STItemSlotInfo& entry, bool source) {
        const int type = entry.pos.invenType, slot = H::Slot(entry.pos.slotPos);
        if (H::IsInventoryType(type)) {
            w.inventory->ApplyCombine(type, slot, entry.item.count, source);
            // Only the receiving stack moves the view; the giving slot does not change the
            // selected tab.
            if (!source) w.inventory->SetSelectTab(type, slot);
        } else if (H::IsBankType(type)) {
            w.bank->ApplyCombine(type, slot, entry.item.count, source);
            if (!source) w.bank->SetSelectTab(type, slot);
        }
    };
    // The giving stack is applied before the receiving one. The two may lie in different windows,
    // which is why both the inventory and the bank are required above.
    apply(body.first, true);
    apply(body.second, false);
    // The sound follows the item of the receiving stack.
    H::PlayItemSound(H::SoundKind::Store, H::ClassifyOf(body.second.item.itemId));
    H::RefreshQuickSlots(w);
}

void PlayScene::receive_eSUB_CMD_ITEM_DIVIDE(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_DIVIDE");
    STItemDivideResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_DIVIDE")) return;
    const H::Windows w = H::Find();
    if (!w.inventory || !w.bank) return;
    // The first value of the body is the slot the stack is split from.
    const int sourceType = body.invenType, sourceSlot = H::Slot(body.firstValue);
    // The second value is handed to both halves as the count next to the new stack's record; it is
    // read as signed 16 bit, like the slots.
    const int left = static_cast<std::int16_t>(body.secondValue);
    const int targetType = body.newStack.pos.invenType, targetSlot = H::Slot(body.newStack.pos.slotPos);
    // The source half, marked by the final true. Source and target are dispatched separately, so a
    // split can go from the inventory to the bank or back.
    if (H::IsInventoryType(sourceType))
        w.inventory->ApplyDivide(sourceType, sourceSlot, left, body.newStack.item, true);
    else if (H::IsBankType(sourceType))
        w.bank->ApplyDivide(sourceType, sourceSlot, left, body.newStack.item, true);
    // The target half, marked by the final false. It runs second and then shows the tab holding
    // the new stack.
    if (H::IsInventoryType(targetType)) {
        w.inventory->ApplyDivide(targetType, targetSlot, left, body.newStack.item, false);
        w.inventory->SetSelectTab(targetType, targetSlot);
    } else if (H::IsBankType(targetType)) {
        w.bank->ApplyDivide(targetType, targetSlot, left, body.newStack.item, false);
        w.bank->SetSelectTab(targetType, targetSlot);
    }
    // The body's plain value serves as the item id for the sound; the id in the new stack's record
    // is not used for it.
    H::PlayItemSound(H::SoundKind::Store, H::ClassifyOf(static_cast<std::int32_t>(body.value)));
    // A split that stays within one bag type skips the quick slot refresh; one that crosses to
    // another type needs it.
    if (targetType != sourceType) H::RefreshQuickSlots(w);
}

void PlayScene::receive_eSUB_CMD_ITEM_BREAK(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BREAK");
    STItemPos pos;
    if (!HandlerBody::Read(packet, pos, "receive_eSUB_CMD_ITEM_BREAK")) return;
    // No window is required up front. Each branch tests its own, and the refreshes at the end run
    // whichever type was hit.
    const H::Windows w = H::Find();
    const int type = pos.invenType, slot = H::Slot(pos.slotPos);
    bool equipmentChanged = false, shopCurrency = false;
    if (H::IsEquipType(type)) {
        if (w.equipment) {
            w.equipment->RemoveItem(type, EquipmentDialog_cl::PartSlot(slot));
            // Set only if the equipment window exists and the removal was passed to it, so the
            // shop preview is not rebuilt for nothing.
            equipmentChanged = true;
            H::RefreshStatusIfOpen(w);
        }
    } else if (H::IsInventoryType(type)) {
        if (w.inventory) {
            // The item has to be identified before it is removed: afterwards the slot can no
            // longer tell whether it held the shop's currency.
            const STItemInfo* item = w.inventory->FindSlot(type, slot);
            shopCurrency = item && item->itemId == H::kShopCurrencyItem;
            w.inventory->RemoveItem(type, slot, true);
        }
    } else if (H::IsBankType(type)) {
        if (w.bank) w.bank->ClearSlot(type, slot);
    } else if (type == H::kCubeType) {
        if (w.cube) w.cube->RemoveItemAndTooltip(slot);
    } else if (type == H::kLeagueType) {
        if (w.league) w.league->ClearSlot(slot);
    }
    // The preview is refreshed after the removal, so it is built from what is still worn.
    if (equipmentChanged)
        if (CashShopUI_cl* shop = H::VisibleCashShop(w)) shop->RefreshPreviewEquipment();
    if (shopCurrency) H::RefreshShopCurrencyIfOpen(w);
    H::RefreshSkillCountsIfOpen(w);
    // The material display is renewed only when the window is open and on its rank change page; on
    // other pages the call is skipped.
    if (H::IsOpenWindow(w, RandomOptionChangeDlg_cl::kWindowIndex))
        if (auto* option = H::Ui<RandomOptionChangeDlg_cl>(w, RandomOptionChangeDlg_cl::kWindowIndex);
            option && option->GetPage() == RandomOptionChangeDlg_cl::kRankChangePage)
            option->SetItemRankChangeMaterialInfo();
    H::RefreshRoulette();
}

void PlayScene::receive_eSUB_CMD_ITEM_CREATE(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_CREATE");
    STItemInfoList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_ITEM_CREATE")) return;
    const H::Windows w = H::Find();
    // Inventory and bank are required even if the list names neither. Cube and league are
    // optional, and their entries are dropped when the window is missing.
    if (!w.inventory || !w.bank) return;
    // The list's trailing byte is one reason for the whole message, so either all inventory items
    // in it float over the player or none do.
    const std::uint8_t reason = list.trailer;
    CMyPlayer* me = GetMyPlayer();
    HeadUpDisplay_cl* hud = H::Hud(w);
    auto* menu = H::Ui<QuickMenuDialog_cl>(w, InGameWindowIndex::kQuickMenu);
    H::BestTab inventoryTab, bankTab;
    int cubeItems = 0;
    for (const STItemSlotInfo& entry : list.items) {
        const int type = entry.pos.invenType, slot = H::Slot(entry.pos.slotPos);
        if (H::IsInventoryType(type)) {
            // Only inventory items float; items created in the bank, cube or league do not.
            // Without a local player or HUD the item is still added below.
            if (H::FloatsGain(reason) && me && hud)
                hud->ShowRewardInfo(me, H::kGainItemKind, static_cast<std::uint32_t>(entry.item.itemId));
            w.inventory->AddItem(type, slot, entry.item, false);
            inventoryTab.Offer(type, slot);
            // Counted per item while the inventory is closed: three new items raise the alarm by
            // three. With the window open the player sees them arrive, and nothing is counted.
            if (!w.inventory->IsOpen() && menu) menu->AddAlarmCount(InventoryDialog_cl::kWindowIndex);
        } else if (H::IsBankType(type)) {
            w.bank->SetSlotItem(type, slot, entry.item);
            bankTab.Offer(type, slot);
        } else if (type == H::kCubeType) {
            // Counts only the items the cube accepted, so the chat line below reports what was
            // really stored.
            if (w.cube && w.cube->SetSlotItem(type, slot, entry.item)) ++cubeItems;
        } else if (type == H::kLeagueType) {
            if (w.league) w.league->AddItem(type, slot, entry.item);
        }
    }
    // Selected after the loop, once the slot to be shown has been filled.
    if (inventoryTab.IsSet()) w.inventory->SetSelectTab(inventoryTab.type, inventoryTab.slot);
    if (bankTab.IsSet()) w.bank->SetSelectTab(bankTab.type, bankTab.slot);
    // One line for the whole message: with four cube items stored it shows the number 4, and with
    // none stored no line is added.
    if (cubeItems > 0) H::AddSystemChatLine(w, FormatUITextNumberW(H::kCubeItemsAddedText, cubeItems));
    H::RefreshQuickSlots(w);
    H::RefreshRoulette();
}

void PlayScene::receive_eSUB_CMD_ITEM_REDUCE(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_REDUCE");
    STItemReduce body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_REDUCE")) return;
    const H::Windows w = H::Find();
    const int type = body.pos.invenType, slot = H::Slot(body.pos.slotPos);
    // The wire count is 32 bit and is capped at 65535 before it is used as an int: 70000 becomes
    // 65535, while 0 stays 0. This is the new count, not the amount taken away.
    const int count = static_cast<int>(std::min<std::uint32_t>(body.newCount, 0xFFFF));
    bool shopCurrency = false;
    if (H::IsInventoryType(type)) {
        if (w.inventory) {
            // The record is read before the count is written, while the slot still shows which
            // item it holds. An empty slot gives neither a floating gain nor a currency refresh.
            if (const STItemInfo* item = w.inventory->FindSlot(type, slot); item && !ItemBag::IsEmpty(*item)) {
                shopCurrency = item->itemId == H::kShopCurrencyItem;
                CMyPlayer* me = GetMyPlayer();
                HeadUpDisplay_cl* hud = H::Hud(w);
                if (H::FloatsGain(body.reason) && me && hud)
                    hud->ShowRewardInfo(me, H::kGainItemKind, static_cast<std::uint32_t>(item->itemId));
            }
            // Written even when the lookup above found nothing; the window decides what to do with
            // such a slot.
            w.inventory->SetSlotCount(type, slot, count);
        }
    } else if (H::IsBankType(type)) {
        // Bank stacks take the count alone, with no floating gain and no currency check.
        if (w.bank) w.bank->SetSlotCount(type, slot, count);
    }
    // These refreshes follow the count change because they read the new amounts, and they run for
    // every type, even one that neither branch handles.
    H::RefreshQuickSlots(w);
    H::RefreshSkillCountsIfOpen(w);
    if (shopCurrency) H::RefreshShopCurrencyIfOpen(w);
    H::RefreshRoulette();
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UPDATE");
    STItemInfoList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_ITEM_UPDATE")) return;
    const H::Windows w = H::Find();
    if (!w.inventory || !w.bank) return;
    bool equipmentChanged = false;
    for (const STItemSlotInfo& entry : list.items) {
        const int type = entry.pos.invenType, slot = H::Slot(entry.pos.slotPos);
        // The count is read as signed 16 bit, so 0 and everything from 32768 up mean that the item
        // is gone; 65535, for example, reads as -1.
        const bool gone = static_cast<std::int16_t>(entry.item.count) < 1;
        if (H::IsEquipType(type)) {
            // Equipment is not among the windows required above, so its entries are skipped one by
            // one when it is missing, while the others still apply.
            if (!w.equipment) continue;
            if (gone)
                w.equipment->RemoveItem(type, EquipmentDialog_cl::PartSlot(slot));
            else
                w.equipment->UpdateItemDye(type, EquipmentDialog_cl::PartSlot(slot), entry.item);
            // Set for removals and updates alike; the visible shop preview is then renewed once,
            // after the loop.
            equipmentChanged = true;
        } else if (H::IsInventoryType(type)) {
            // The inventory receives the whole entry when it updates a slot, not just the count as
            // the bank does.
            if (gone)
                w.inventory->RemoveItem(type, slot, false);
            else
                w.inventory->UpdateItem(entry);
        } else if (H::IsBankType(type)) {
            // Every bank type alike (14 and 18 too): below 1 clears, else the count.
            if (gone)
                w.bank->ClearSlot(type, slot);
            else
                w.bank->SetSlotCount(type, slot, entry.item.count);
        } else if (type == H::kCubeType && w.cube) {
            // The cube slot is the only copy of a cube item: it is emptied
            // only when the server says the item is gone.
            if (gone)
                w.cube->RemoveItemAndTooltip(slot);
            else
                w.cube->SetSlotItem(type, slot, entry.item);
        }
    }
    // Runs after all entries, so the quick slots see the final counts even when one message
    // changes the same slot twice.
    H::RefreshQuickSlots(w);
    if (equipmentChanged)
        if (CashShopUI_cl* shop = H::VisibleCashShop(w)) shop->RefreshPreviewEquipment();
}

// ---- opened slots, sorting, other players' equipment ----------------------------------------

namespace ItemStoreHandlers {

// One bag's opened rows: base rows of the type plus the extra rows bought.
void ApplyOpenSlots(const Windows& w, int type, int extraRows, int slotCount) {
    // The message carries only the rows bought, so the base is added here: a base of 5 rows with 2
    // bought gives 7. Equipment and league types match none of the branches and change nothing.
    const int rows = ItemStoreRouting::BaseRowsOf(type) + extraRows;
    if (IsInventoryType(type)) {
        if (w.inventory) w.inventory->SetBagSlotInfo(type, rows, slotCount);
    } else if (IsBankType(type)) {
        if (w.bank) w.bank->SetOpenSlots(type, rows, slotCount);
    } else if (type == kCubeType) {
        if (w.cube) w.cube->SetSlotCount(rows, slotCount);
    }
}

const STItemInfo* FirstWithSerial(std::span<const STItemInfo> copied, std::int64_t serial) {
    // A linear search in which the first match wins. The returned pointer leads into the caller's
    // buffer and is valid only until that buffer is refilled or resized.
    for (const STItemInfo& item : copied)
        if (item.serial == serial) return &item;
    return nullptr;
}

}  // namespace ItemStoreHandlers

void PlayScene::receive_eSUB_CMD_ITEM_OPEN_SLOT_INFO(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_OPEN_SLOT_INFO");
    STOpenSlotInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_OPEN_SLOT_INFO")) return;
    const H::Windows w = H::Find();
    // Required together, although ApplyOpenSlots tests each window itself: the list may name bags
    // of all three, and it is applied only when all of them can take it.
    if (!w.inventory || !w.bank || !w.cube) return;
    // In each entry the byte holds the extra rows and the 16 bit value the slot count, which is
    // read as signed.
    for (const STOpenSlotEntry& entry : body.entries)
        H::ApplyOpenSlots(w, entry.invenType, entry.valueByte, static_cast<std::int16_t>(entry.value));
}

void PlayScene::receive_eSUB_CMD_ITEM_ADD_SLOT(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_ADD_SLOT");
    STItemAddSlot body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_ADD_SLOT")) return;
    const H::Windows w = H::Find();
    const int type = body.invenType;
    // The new size is applied first, so the expansion shown next already works on the enlarged
    // bag.
    H::ApplyOpenSlots(w, type, body.extraRows, body.slotCount);
    // Only the window that owns the bag type shows the expansion; other types go on to the sound
    // below.
    if (H::IsInventoryType(type)) {
        if (w.inventory) w.inventory->SetSlotExpandOpen(type);
    } else if (H::IsBankType(type)) {
        if (w.bank) w.bank->SetSlotExpandOpen(type);
    } else if (type == H::kCubeType) {
        if (w.cube) w.cube->SetSlotExpandOpen(type);
    }
    // Played for every message that was read whole, even if the window of its bag is missing.
    CUISoundManager::PlayInSound("Inven_Add", 0);
}

void PlayScene::receive_eSUB_CMD_ITEM_LINE_UP(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_LINE_UP");
    STItemLineUp body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_LINE_UP")) return;
    // The sorted list as the server sent it, one line an entry.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_LINE_UP_BEGIN");
    for (std::size_t i = 0; i < body.entries.size(); ++i) {
        const STItemLineUpEntry& entry = body.entries[i];
        CDebugLog::ShowLog(2, "Index: %d, InvenType: %d, SlotPos: %d, ItemSerial: %lld, Count:%d", static_cast<int>(i),
                           static_cast<int>(entry.invenType), static_cast<int>(entry.slotPos),
                           static_cast<long long>(entry.serial), static_cast<int>(entry.count));
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_LINE_UP_END");
    // Must come before front(), which is undefined on an empty vector. It also means that an empty
    // list does not clear a bag.
    if (body.entries.empty()) return;
    const H::Windows w = H::Find();
    // The first entry decides which bag is copied and cleared for the whole message; the type of
    // each entry is used only as the place to write to.
    const int bagType = body.entries.front().invenType;
    // One copy buffer reused by every line-up: no allocation per message
    // once it exists.
    static std::vector<STItemInfo> s_Copied(H::kLineUpBagCopy);
    // The number of records really copied; it limits the search further down.
    int copied = 0;
    if (H::IsInventoryType(bagType) && w.inventory) {
        // Copy first, clear second: the slots hold the only records, and the message brings just
        // serials and counts. The buffer may have grown beyond 400 for a cube, so the span is
        // limited to the bag's own maximum.
        copied = w.inventory->CollectBagItems(bagType, std::span(s_Copied.data(), H::kLineUpBagCopy));
        w.inventory->ClearBag(bagType);
    } else if (H::IsBankType(bagType) && w.bank) {
        // The same order as for the inventory: the records must be in the buffer before the bank's
        // bag is emptied.
        copied = w.bank->CopyBagItems(bagType, std::span(s_Copied.data(), H::kLineUpBagCopy));
        w.bank->ClearBag(bagType);
    } else if (bagType == H::kCubeType && w.cube) {
        // The cube's bag grows by 12 slots a purchase: every slot is kept.
        const std::size_t cubeSlots = static_cast<std::size_t>(w.cube->GetBag(H::kCubeType)->GetSlotCount());
        // Grows only: 420 slots enlarge the buffer from 400 to 420, while 60 slots leave it alone
        // and use its first 60 places. The span must be made after the resize, which can move the
        // storage.
        if (s_Copied.size() < cubeSlots) s_Copied.resize(cubeSlots);
        copied = w.cube->CopyItems(std::span(s_Copied.data(), cubeSlots));
        w.cube->ClearAllSlots();
    } else {
        // Unknown types and missing windows leave before anything has been cleared.
        return;
    }
    // Cut to the records of this message. The static buffer still holds items from earlier
    // line-ups behind them, and a search over all of it could find those.
    const std::span<const STItemInfo> records(s_Copied.data(), static_cast<std::size_t>(copied));
    for (const STItemLineUpEntry& entry : body.entries) {
        const int type = entry.invenType, slot = H::Slot(entry.slotPos);
        const bool cube = bagType == H::kCubeType;
        // In the inventory and the bank a count of 0 places nothing, and since the bag was cleared
        // its slot stays empty. The cube does not use the entry's count, so this test does not
        // apply to it.
        if (!cube && entry.count == 0) continue;
        const STItemInfo* found = H::FirstWithSerial(records, entry.serial);
        // A serial that was not in the copied bag has no record to place, so its slot remains
        // empty.
        if (!found) continue;
        // A cube record goes back unchanged with its own count; only its slot is new.
        if (cube) {
            w.cube->SetSlotItem(type, slot, *found);
            continue;
        }
        STItemInfo item = *found;
        // The sorted count replaces the copied one: a record copied with 30 whose entry says 80 is
        // stored with 80. This is how merged stacks get their size. The change is made on a copy,
        // so another entry with the same serial still finds the untouched record.
        item.count = entry.count;
        // The branch follows the bag type, not the entry's type, because only that window was
        // proven to exist when the bag was copied.
        if (H::IsInventoryType(bagType))
            w.inventory->SetSlotItem(type, slot, item);
        else
            w.bank->SetSlotItem(type, slot, item);
    }
}

namespace ItemStoreHandlers {

// Another player's equipment change: removals (item -1) first, then the
// additions; type 1 goes through the player's loading set, types 0 and 3
// write the first or second appearance list of its character record, which
// is then put on again.
void ApplyOtherPlayerEquipment(CPlayer& player, std::span<const STItemSlotInfo> received) {
    // The value that GetEquipSlotIndex is compared with to recognise a part that has no slot.
    constexpr int kNoSlot = 255;
    constexpr int kLoadedType = 1, kFirstListType = 0, kSecondListType = 3;
    constexpr int kCostumeGroup = 2;
    // Kept between messages (window thread only): no allocation once grown.
    static std::vector<STItemSlotInfo> s_Entries;
    // Copied because the received list is read-only and has to be reordered.
    s_Entries.assign(received.begin(), received.end());
    // Ids are compared as signed, so -1 comes before every real item. If one message takes off and
    // refills the same part, the removal must run first or it would wipe the new item. The stable
    // sort keeps the server's order among equal ids.
    std::stable_sort(s_Entries.begin(), s_Entries.end(),
                     [](const STItemSlotInfo& a, const STItemSlotInfo& b) { return a.item.itemId < b.item.itemId; });
    CPlayer::PlayerDynamicLoadingSet& set = player.GetDynamicLoadingSet();
    // A reference to the player's own record: what is written to the lists below remains after
    // this message.
    STCharInfoEx& info = player.GetCharInfo();
    bool appearanceChanged = false;
    for (const STItemSlotInfo& entry : s_Entries) {
        const int type = entry.pos.invenType;
        if (type != kLoadedType && type != kFirstListType && type != kSecondListType) continue;
        const int part = EquipmentDialog_cl::PartSlot(entry.pos.slotPos);
        // Type 3 selects the second list and the rest the first. For type 1 the pointer is set but
        // not used, as those entries go through the loading set.
        STEquipSlotInfo* list = type == kSecondListType ? info.appearance : info.equipment;
        // The record's lists have one entry per costume part.
        const bool listPart = part < STCharInfo::kEquipSlots;
        if (entry.item.itemId == STItemInfo::kNoItem) {
            // Wire type and slot group are numbered differently: type 1 is group 0, type 0 is
            // group 2, and type 3 is group 3. The group and the part together give the slot.
            const int group = type == kLoadedType ? 0 : type == kFirstListType ? kCostumeGroup : 3;
            const int slot = GetEquipSlotIndex(group, part);
            if (slot == kNoSlot) continue;
            if (type == kLoadedType) {
                set.UnequipItem(slot);
            } else if (listPart) {
                // Only the record changes here. The visible figure follows after the loop, when
                // the lists are put on again as a whole.
                list[part].itemId = STEquipSlotInfo::kEmptyItem;
                appearanceChanged = true;
            }
            continue;
        }
        const TB_ITEM* row = CTableManager::FindItem(entry.item.itemId);
        const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
        // For an item being put on, the slot comes from its classify row and not from the received
        // position. Without the rows the placeholder 255 is used, and the next line drops any
        // result outside the player's slots.
        const int slotType = classify ? VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot) : kNoSlot;
        if (slotType < 0 || slotType >= CEquipItem::kPlayerSlots) continue;
        const auto itemId = static_cast<std::uint32_t>(entry.item.itemId);
        const auto serial = static_cast<std::uint64_t>(entry.item.serial);
        if (type == kLoadedType) {
            // The loading set takes the item straight away, with its upgrade and dye; no list
            // entry is written, so this alone does not trigger the redressing below.
            set.EquipItem(slotType, itemId, serial, entry.item.upgrade, entry.item.dyeId);
        } else if (listPart) {
            // List entries are indexed by the received part, and the bound was tested above. They
            // keep serial, item and dye but not the upgrade.
            list[part] = STEquipSlotInfo{serial, itemId, entry.item.dyeId};
            appearanceChanged = true;
        } else {
            CDebugLog::ShowLog(1, "receive_eSUB_CMD_ITEM_MOVE_BT : [%u] part %d outside the appearance list",
                               player.GetID(), part);
        }
    }
    // Redressing runs once for all list changes together: first the worn costume parts come off,
    // then both lists are applied.
    if (appearanceChanged) {
        // Post effects are held back only while the old parts are taken off; ResumePostEffects
        // must follow before the lists are applied.
        player.SuspendPostEffects();
        for (int part = 0; part < STCharInfo::kEquipSlots; ++part) {
            const int slot = GetEquipSlotIndex(kCostumeGroup, part);
            if (slot == kNoSlot) continue;
            // Only slots that really hold a valid item are stripped.
            if (const CItem* worn = player.GetEquip()->GetEquipItem(slot); worn && worn->IsValid())
                player.EquipChange(nullptr, 0, slot);
        }
        player.ResumePostEffects();
        // A fresh record that receives the two equipment lists and leaves all other fields at
        // their defaults. Being a copy, it does not share storage with the player's record while
        // the player is being changed.
        STCharInfoEx dressed;
        std::copy(std::begin(info.equipment), std::end(info.equipment), std::begin(dressed.equipment));
        std::copy(std::begin(info.appearance), std::end(info.appearance), std::begin(dressed.appearance));
        // The same record is applied twice, once with each value of the flag.
        player.ApplyReceivedEquipList(dressed, false);
        player.ApplyReceivedEquipList(dressed, true);
    }
    // Newly loaded parts of a hidden player stay hidden.
    if (player.IsStatus(CPlayer::kRecordHidden)) player.SetVisible(false);
}

}  // namespace ItemStoreHandlers

void PlayScene::receive_eSUB_CMD_ITEM_MOVE_BT(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_MOVE_BT");
    STItemMoveBt body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_MOVE_BT")) return;
    CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(body.objectId, true) : nullptr;
    if (!player) return;
    // A player still loading is completed first, because the changes below act on its equipment
    // and record.
    if (player->GetLoadStep() < 36 && g_pAsyncLoadManager) {
        g_pAsyncLoadManager->FinishNow(body.objectId);
        // Looked up again after the forced load instead of trusting the earlier pointer; the
        // player may no longer be found.
        player = g_pObjectMng->GetPlayer(body.objectId, true);
        if (!player) return;
    }
    const H::Windows w = H::Find();
    // Other players are dressed from the message. For the local player the equipment window
    // already holds the items through the move message, so only one value is taken over below.
    if (!player->IsMyPlayer()) {
        if (!w.equipment) return;
        H::ApplyOtherPlayerEquipment(*player, body.items.items);
        // What the player wears afterwards, as slot:item pairs.
        char worn[256] = "";
        // Counts the characters wanted so far, which can pass the buffer size when the text is cut
        // off; the loop condition then ends the listing.
        std::size_t used = 0;
        for (int slot = 0; slot < CEquipItem::kPlayerSlots && used < sizeof(worn); ++slot) {
            const CItem* item = player->GetEquip()->GetEquipItem(slot);
            if (!item || !item->IsValid()) continue;
            // snprintf returns the length it wanted, not what fitted. With 250 used and 10 wanted,
            // the sum is 260, the loop stops, and the size passed here can never wrap below zero.
            // The cut text is still terminated.
            const int n = std::snprintf(worn + used, sizeof(worn) - used, " %d:%u", slot, item->GetID());
            if (n < 0) break;
            used += static_cast<std::size_t>(n);
        }
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_MOVE_BT : [%u] wears%s", player->GetID(), worn);
        return;
    }
    if (!w.equipment) return;
    for (const STItemSlotInfo& entry : body.items.items) {
        if (!H::IsEquipType(entry.pos.invenType)) continue;
        // Only this one value is copied into the found slot; item, count and endurance remain as
        // they are. Positions without a slot are skipped.
        if (STItemInfo* slot = w.equipment->FindEquipSlot(entry.pos.invenType, H::Slot(entry.pos.slotPos)))
            slot->value64 = entry.item.value64;
    }
}

// ---- enhancement acknowledgements (main 19): read and dropped -------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_UPGRADE_OK(XPacket& packet) {
    STItemEnhanceAck body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPGRADE_OK")) return;
    // Logged after the read, so the line appears only for a body that was read whole.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UPGRADE_OK");
}

void PlayScene::receive_eSUB_CMD_ITEM_ADD_OPTION_OK(XPacket& packet) {
    STItemEnhanceAck body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_ADD_OPTION_OK")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_ADD_OPTION_OK");
}

void PlayScene::receive_eSUB_CMD_ITEM_MIX_OPTION_OK(XPacket& packet) {
    STItemEnhanceAck body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_MIX_OPTION_OK")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_MIX_OPTION_OK");
}

// ---- repair, endurance and evolution (main 24) -----------------------------------------------

namespace ItemStoreHandlers {

// The slot of a position takes the endurance in its window; which window
// held it (0 none, else the store).
ItemStoreRouting::Store SetEndurance(const Windows& w, int type, int slot, std::uint8_t endurance) {
    using ItemStoreRouting::Store;
    if (IsEquipType(type)) {
        // None covers a missing window as well as a missing slot. Any other result guarantees that
        // the named window exists, and the NPC repair uses it without testing again.
        if (!w.equipment) return Store::None;
        STItemInfo* item = w.equipment->FindEquipSlot(type, slot);
        if (!item) return Store::None;
        // Written through the pointer into the window's own record; redrawing is left to the
        // caller.
        item->durability = endurance;
        return Store::Equipment;
    }
    if (IsInventoryType(type))
        return w.inventory && w.inventory->SetEndurance(type, slot, endurance) ? Store::Inventory : Store::None;
    // Everything that is neither equipment nor inventory ends up here, so the bank itself decides
    // whether it knows the position.
    return w.bank && w.bank->SetEndurance(type, slot, endurance) ? Store::Bank : Store::None;
}

}  // namespace ItemStoreHandlers

void PlayScene::receive_eSUB_CMD_ITEM_REPAIR(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_REPAIR");
    STItemRepairResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_REPAIR")) return;
    const H::Windows w = H::Find();
    const int type = body.item.pos.invenType, slot = H::Slot(body.item.pos.slotPos);
    const std::uint8_t endurance = body.item.item.durability;
    if (H::IsEquipType(type)) {
        if (w.equipment) {
            // The result is not used: the grade, slot modes and animation are renewed whether or
            // not the slot was found.
            H::SetEndurance(w, type, slot, endurance);
            if (HeadUpDisplay_cl* hud = H::Hud(w)) hud->UpdateEnduranceGrade();
            w.equipment->RefreshSlotModes();
            w.equipment->PlayRepairAnimation(EquipmentDialog_cl::PartSlot(slot));
        }
    } else if (H::IsInventoryType(type)) {
        if (w.inventory) {
            H::SetEndurance(w, type, slot, endurance);
            w.inventory->RequestSlotRefresh(0);
            w.inventory->PlayRepairAni(type, slot);
            // The panel is known to exist because the inventory was found through it.
            w.panel->SetSlotIconEffect(0, slot, 1);
        }
    } else if (w.bank) {
        H::SetEndurance(w, type, slot, endurance);
        w.bank->RequestSlotRefresh(0);
        w.bank->PlayRepairAni(type, slot);
    }
    // This part deals with the repair kit held by the cursor, not with the repaired item: it
    // decides whether the player can go on repairing.
    if (w.inventory) {
        // One packed number holds the kit's position; type and slot are unpacked from it for the
        // lookup.
        const unsigned pos = w.panel->GetCursorToolPos();
        const STItemInfo* kit =
            H::RecordAt(w, InGamePanel_cl::CursorToolType(pos), InGamePanel_cl::CursorToolSlot(pos));
        // A kit that is missing, empty or at count 0 ends the repair mode: the cursor goes back to
        // normal and the windows drop their marks. While some of the kit remains, the mode stays
        // on for the next item. The count is whatever the store holds now; this message does not
        // lower it.
        if (!kit || ItemBag::IsEmpty(*kit) || kit->count == 0) {
            UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, true);
            w.inventory->RequestSlotRefresh(0);
            if (w.equipment) w.equipment->RefreshSlotModes();
            if (w.bank) w.bank->RequestSlotRefresh(0);
            w.inventory->EndApplyMode();
        }
    }
    // The name is built from the received record, so the line can be written even if no window
    // held the item.
    const std::wstring name = H::RepairItemName(body.item.item);
    H::RepairCostLine(w, H::kRepairOneText, &name, body.cost);
}

void PlayScene::receive_eSUB_CMD_ITEM_REPAIR_NPC(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_REPAIR_NPC");
    STItemRepairNpcResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_REPAIR_NPC")) return;
    const H::Windows w = H::Find();
    const int type = body.item.pos.invenType, slot = H::Slot(body.item.pos.slotPos);
    // The one place where the result matters: it tells which window really took the value and
    // should play the animation. With None nothing is played, but the cost line still appears.
    const auto held = H::SetEndurance(w, type, slot, body.item.item.durability);
    using ItemStoreRouting::Store;
    if (held == Store::Equipment) {
        w.equipment->PlayRepairAnimation(EquipmentDialog_cl::PartSlot(slot));
        // The HUD grade is renewed for type 1 only, not for the other equipment types.
        if (type == 1)
            if (HeadUpDisplay_cl* hud = H::Hud(w)) hud->UpdateEnduranceGrade();
    } else if (held == Store::Inventory) {
        w.inventory->PlayRepairAni(type, slot);
    } else if (held == Store::Bank) {
        w.bank->PlayRepairAni(type, slot);
    }
    const std::wstring name = H::RepairItemName(body.item.item);
    H::RepairCostLine(w, H::kRepairOneText, &name, body.cost);
}

void PlayScene::receive_eSUB_CMD_ITEM_REPAIR_EQUIP(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_REPAIR_EQUIP");
    STItemRepairListResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_REPAIR_EQUIP")) return;
    const H::Windows w = H::Find();
    if (w.equipment) {
        for (const STItemSlotInfo& entry : body.items.items) {
            const int type = entry.pos.invenType, slot = H::Slot(entry.pos.slotPos);
            // Positions that are not equipment give null as well, so they are logged and skipped
            // like a missing slot, and the rest of the list goes on.
            STItemInfo* item = H::IsEquipType(type) ? w.equipment->FindEquipSlot(type, slot) : nullptr;
            if (!item) {
                CDebugLog::ShowLog(1, "receive_eSUB_CMD_ITEM_REPAIR_EQUIP>> no equipment slot (%d, %d)", type, slot);
                continue;
            }
            item->durability = entry.item.durability;
        }
    }
    // Once after the loop, when all the new values are in the slots.
    if (HeadUpDisplay_cl* hud = H::Hud(w)) hud->UpdateEnduranceGrade();
    // The cost covers the whole list, so no item name is passed. The line is written even when the
    // equipment window is missing.
    H::RepairCostLine(w, H::kRepairEquipText, nullptr, body.cost);
}

void PlayScene::receive_eSUB_CMD_ITEM_REPAIR_ALL(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_REPAIR_ALL");
    STItemRepairListResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_REPAIR_ALL")) return;
    const H::Windows w = H::Find();
    // The list may mix equipment, inventory and bank. A position without a slot is passed over
    // silently, unlike in the equipment repair, which logs it.
    for (const STItemSlotInfo& entry : body.items.items)
        H::SetEndurance(w, entry.pos.invenType, H::Slot(entry.pos.slotPos), entry.item.durability);
    if (HeadUpDisplay_cl* hud = H::Hud(w)) hud->UpdateEnduranceGrade();
    H::RepairCostLine(w, H::kRepairAllText, nullptr, body.cost);
}

void PlayScene::receive_eSUB_CMD_ITEM_ENDURANCE(XPacket& packet) {
    namespace H = ItemStoreHandlers;
    STItemEnduranceList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_ENDURANCE")) return;
    const H::Windows w = H::Find();
    // Kept between messages so that its storage is reused; it must be emptied each time or old
    // serials would be applied again.
    static std::vector<ItemEnduranceChange> s_Changes;
    s_Changes.clear();
    // The entries name items by serial and not by position, so the windows have to search for
    // them.
    for (const STItemEnduranceEntry& entry : body.entries) s_Changes.push_back({entry.serial, entry.durability});
    // The equipment takes the entries whose serial it holds (with its HUD
    // grade); only a list of which it took none goes on to the inventory.
    // Unknown serials are skipped.
    bool equipmentTook = false;
    if (w.equipment) {
        equipmentTook = w.equipment->UpdateDurability(s_Changes);
        if (HeadUpDisplay_cl* hud = H::Hud(w)) hud->UpdateEnduranceGrade();
    }
    if (!equipmentTook && w.inventory) (void)w.inventory->ApplyDurability(s_Changes);
    // Logged last, once the changes have been handed on.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_ENDURANCE");
}

void PlayScene::receive_eSUB_CMD_ITEM_EVOLUTION(XPacket& packet) {
    STItemEvolutionResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_EVOLUTION")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_EVOLUTION");
    const ItemStoreHandlers::Windows w = ItemStoreHandlers::Find();
    // Result and serial go straight to the upgrade dialog. No slot is written here, and without
    // the dialog the message has no further effect.
    if (auto* upgrade = ItemStoreHandlers::Ui<UpgradeDialog_cl>(w, UpgradeDialog_cl::kWindowIndex))
        upgrade->ApplyEvolutionResult(body.result, body.serial);
}
