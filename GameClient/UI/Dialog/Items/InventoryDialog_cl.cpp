#include "UI/Dialog/Items/InventoryDialog_cl.h"

#include <algorithm>

#include "UI/Dialog/QuickSlotDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(InventoryDialog_cl);

namespace {
// Helper entries a first new item of the common and costume bags completes.
constexpr int kCommonBagHelpEntry = 18;
constexpr int kCostumeBagHelpEntry = 19;
}  // namespace

std::span<const UICallbackEntry> InventoryDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadInven"),
    };
    return kTable;
}

bool InventoryDialog_cl::ClearSlot(int type, int slot, bool refreshQuickSlots) {
    if (!Base::ClearSlot(type, slot)) return false;
    std::erase(m_NewSlots, std::pair<int, int>(type, slot));
    if (refreshQuickSlots) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (auto* quick = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(InGameWindowIndex::kQuickSlot) : nullptr)
            quick->RefreshItemSlots(false);
    }
    return true;
}

bool InventoryDialog_cl::AddSlotItem(int type, int slot, const STItemInfo& item, bool selectTab) {
    ItemBag* bag = GetBag(type);
    if (!bag) return false;
    if (!bag->Has(slot)) {
        CDebugLog::ShowLog(1, "AddItem - Invalid Slot Pos %d / %d", slot, bag->GetSlotCount());
        return false;
    }
    bag->Put(slot, item);
    if (!IsNewSlot(type, slot)) m_NewSlots.emplace_back(type, slot);
    if (type == 2) CHelperManager::GetInstance().SetHelperDone(kCommonBagHelpEntry);
    if (type == 4) CHelperManager::GetInstance().SetHelperDone(kCostumeBagHelpEntry);
    _RedrawSlot(type, slot);
    InvokeRoot("SetNewMark", {static_cast<double>(type), static_cast<double>(slot)});
    if (selectTab) SetSelectTab(type, slot);
    return true;
}

bool InventoryDialog_cl::IsNewSlot(int type, int slot) const {
    return std::find(m_NewSlots.begin(), m_NewSlots.end(), std::pair<int, int>(type, slot)) != m_NewSlots.end();
}

bool InventoryDialog_cl::UpdateSlotItem(const STItemSlotInfo& entry) {
    STItemInfo* item = FindSlot(entry.pos.invenType, static_cast<std::int16_t>(entry.pos.slotPos));
    if (!item) return false;
    *item = entry.item;
    _RedrawSlot(entry.pos.invenType, static_cast<std::int16_t>(entry.pos.slotPos));
    return true;
}

void InventoryDialog_cl::PlayRepairAni(int type, int slot) {
    if (!FindSlot(type, slot)) return;
    const int page = slot / ItemStoreRouting::kSlotsPerPage;
    InvokeRoot("SetRepairAni", {static_cast<double>(slot - page * ItemStoreRouting::kSlotsPerPage)});
}

// ---- Balances --------------------------------------------------------------

void InventoryDialog_cl::SetMoney(std::int64_t money) {
    m_i64Money = money;
    InvokeRoot("SetMoney", {static_cast<double>(money)});
}

void InventoryDialog_cl::SetSoulPoint(std::int64_t value) {
    m_i64SoulPoint = value;
    InvokeRoot("SetSoulPoint", {static_cast<double>(value)});
}

void InventoryDialog_cl::SetEther(std::int64_t value) {
    m_i64Ether = value;
    InvokeRoot("SetEther", {static_cast<double>(value)});
}

void InventoryDialog_cl::SetCash(std::int32_t value) {
    m_iCash = value;
    InvokeRoot("SetCash", {static_cast<double>(value)});
}

void InventoryDialog_cl::SetPoint(std::int64_t value) {
    m_i64Point = value;
    InvokeRoot("SetPoint", {static_cast<double>(value)});
}

int InventoryDialog_cl::GetItemCount(std::uint32_t itemId) const {
    int count = 0;
    for (int type : kBagTypes) {
        const ItemBag* bag = GetBag(type);
        if (!bag) continue;
        for (const STItemInfo& item : bag->GetSlots())
            if (!ItemBag::IsEmpty(item) && static_cast<std::uint32_t>(item.itemId) == itemId) count += item.count;
    }
    return count;
}

std::int64_t InventoryDialog_cl::FindItemSerial(std::uint32_t itemId) const {
    for (int type : kBagTypes) {
        const ItemBag* bag = GetBag(type);
        if (!bag) continue;
        for (const STItemInfo& item : bag->GetSlots())
            if (!ItemBag::IsEmpty(item) && static_cast<std::uint32_t>(item.itemId) == itemId) return item.serial;
    }
    return 0;
}

void InventoryDialog_cl::StartItemCoolTime(std::uint16_t group, std::int64_t total, std::int64_t remain) {
    InvokeRoot("StartItemCoolTime",
               {static_cast<double>(group), static_cast<double>(total), static_cast<double>(remain)});
}

// ---- Slot locks of the personal shop and the trade

void InventoryDialog_cl::SetSlotLock(int type, int slot, bool locked) {
    const std::pair<int, int> position{type, slot};
    auto it = std::find(m_LockedSlots.begin(), m_LockedSlots.end(), position);
    if (locked && it == m_LockedSlots.end()) m_LockedSlots.push_back(position);
    if (!locked && it != m_LockedSlots.end()) m_LockedSlots.erase(it);
    InvokeRoot("SetSlotLock", {static_cast<double>(type), static_cast<double>(slot), locked});
}

bool InventoryDialog_cl::IsSlotLocked(int type, int slot) const {
    return std::find(m_LockedSlots.begin(), m_LockedSlots.end(), std::pair<int, int>{type, slot}) !=
           m_LockedSlots.end();
}
