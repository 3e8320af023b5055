#pragma once
// The part the item windows share (inventory, equipment, bank, cube and
// league inventory): one ItemBag per store type the window owns, and the slot
// operations the item handlers call on every one of them. Each operation
// does nothing for a position the window does not hold. Every redraw, tab
// choice and repair animation is one call on the window's root value
// (skipped while the value is unbound); the window counts its redraws.
#include <array>
#include <map>
#include <utility>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Network/Records/InventoryRecords.h"
#include "UI/Dialog/Items/ItemBag.h"
#include "UI/Dialog/Items/ItemStoreRouting.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

// One entry of an endurance list: (type, slot) takes the endurance byte.
// One endurance change: the item's serial and its new endurance.
struct ItemEnduranceChange {
    std::int64_t serial = 0;
    std::uint8_t endurance = 0;
};

namespace ItemStoreLookup {
// The record of (type, slot) in whichever window owns the type, or null
// (no window, or the panel withholds its windows).
const STItemInfo* FindRecord(int type, int slot);
}  // namespace ItemStoreLookup

template <class Derived, int Index, std::size_t BagCount>
class ItemStoreWindow_cl : public InGameWindow_cl<Derived, Index> {
public:
    // An endurance of this much or less asks for the wear help pop-up.
    static constexpr int kLowEndurance = 50;
    static constexpr int kLowEnduranceHelp = 400;

    ItemStoreWindow_cl() {
        for (std::size_t i = 0; i < BagCount; ++i)
            m_Bags[i] = ItemBag(Derived::kBagCapacity, ItemStoreRouting::BaseRowsOf(Derived::kBagTypes[i]));
    }

    // A window whose stores answer to more than one type number maps them
    // onto the store's own (the bank's second numbers 16, 17, 18).
    static int StoreTypeOf(int type) { return type; }
    ItemBag* GetBag(int type) {
        const int store = Derived::StoreTypeOf(type);
        for (std::size_t i = 0; i < BagCount; ++i)
            if (Derived::kBagTypes[i] == store) return &m_Bags[i];
        return nullptr;
    }
    const ItemBag* GetBag(int type) const { return const_cast<ItemStoreWindow_cl*>(this)->GetBag(type); }
    const STItemInfo* FindSlot(int type, int slot) const {
        const ItemBag* bag = GetBag(type);
        return bag ? bag->Find(slot) : nullptr;
    }
    STItemInfo* FindSlot(int type, int slot) {
        ItemBag* bag = GetBag(type);
        return bag ? bag->Find(slot) : nullptr;
    }
    // The record, or an empty one.
    STItemInfo GetSlotRecord(int type, int slot) const {
        const STItemInfo* item = FindSlot(type, slot);
        return item ? *item : STItemInfo{};
    }

    // Puts a record into (type, slot) and redraws it.
    bool SetSlotItem(int type, int slot, const STItemInfo& item) {
        ItemBag* bag = GetBag(type);
        if (!bag) return false;
        if (!bag->Put(slot, item)) {
            CDebugLog::ShowLog(1, "%sAddItem - Invalid Slot Pos %d / %d", Derived::kSlotLogPrefix, slot,
                               bag->GetSlotCount());
            return false;
        }
        _RedrawSlot(type, slot);
        return true;
    }
    bool ClearSlot(int type, int slot) {
        ItemBag* bag = GetBag(type);
        if (!bag || !bag->Clear(slot)) return false;
        _RedrawSlot(type, slot);
        return true;
    }
    bool SetSlotCount(int type, int slot, int count) {
        STItemInfo* item = FindSlot(type, slot);
        if (!item) return false;
        item->count = static_cast<std::uint16_t>(count < 0 ? 0 : count);
        _RedrawSlot(type, slot);
        return true;
    }
    // Source half of a move: the source record goes to `moved` and the
    // source is emptied; when an item stays at the source (a swap) the
    // target's current record, from the target type's window, lands there.
    void ApplyItemMove(int sourceType, int sourceSlot, std::uint32_t leftItemId, int targetType, int targetSlot,
                       std::uint32_t movedItemId, STItemInfo& moved) {
        (void)movedItemId;
        STItemInfo* source = FindSlot(sourceType, sourceSlot);
        if (!source) return;
        moved = *source;
        const STItemInfo* target = ItemStoreLookup::FindRecord(targetType, targetSlot);
        const STItemInfo swapped = target ? *target : STItemInfo{};
        *source = STItemInfo{};
        if (leftItemId != static_cast<std::uint32_t>(STItemInfo::kNoItem)) *source = swapped;
        _RedrawSlot(sourceType, sourceSlot);
    }
    // Target half: the target is emptied, then takes the record.
    void ApplyItemMoveToSlot(int targetType, int targetSlot, const STItemInfo& moved) {
        STItemInfo* target = FindSlot(targetType, targetSlot);
        if (!target) return;
        *target = moved;
        _RedrawSlot(targetType, targetSlot);
    }
    // A merge: the stack takes the count; the giving stack (source) empties
    // at 0.
    void ApplyCombine(int type, int slot, int count, bool source) {
        STItemInfo* item = FindSlot(type, slot);
        if (!item) return;
        if (source && count <= 0)
            *item = STItemInfo{};
        else
            item->count = static_cast<std::uint16_t>(count < 0 ? 0 : count);
        _RedrawSlot(type, slot);
    }
    // A split: the source keeps `count` (0 empties it); an empty target takes
    // the record, an occupied one the record's count.
    void ApplyDivide(int type, int slot, int count, const STItemInfo& record, bool source) {
        STItemInfo* item = FindSlot(type, slot);
        if (!item) return;
        if (source) {
            if (count <= 0)
                *item = STItemInfo{};
            else
                item->count = static_cast<std::uint16_t>(count);
        } else if (ItemBag::IsEmpty(*item)) {
            *item = record;
        } else {
            item->count = record.count;
        }
        _RedrawSlot(type, slot);
    }
    // Shows the tab of a bag ("SetSelectTab").
    void SetSelectTab(int type, int slot) {
        if (!GetBag(type)) return;
        m_iSelectedTab = type;
        this->InvokeRoot("SetSelectTab", {static_cast<double>(type), static_cast<double>(slot)});
    }
    int GetSelectedTab() const { return m_iSelectedTab; }
    void RequestSlotRefresh(int forced) {
        ++m_iRefreshRequests;
        this->InvokeRoot("RequestSlotRefresh", {static_cast<double>(forced)});
    }
    int GetRefreshRequestCount() const { return m_iRefreshRequests; }
    // Opened rows and slot count of a bag (the inventory's array only grows).
    bool SetOpenSlots(int type, int rows, int slotCount) {
        ItemBag* bag = GetBag(type);
        if (!bag) return false;
        if (!bag->SetOpenSlots(rows, slotCount, Derived::kGrowOnly))
            CDebugLog::ShowLog(1, "%s::SetOpenSlots>> type %d: %d slots capped at %d", Derived::kClassName, type,
                               slotCount, bag->GetCapacity());
        return true;
    }
    int CopyBagItems(int type, std::span<STItemInfo> out) const {
        const ItemBag* bag = GetBag(type);
        return bag ? bag->CopyItems(out) : 0;
    }
    void ClearBag(int type) {
        if (ItemBag* bag = GetBag(type)) {
            bag->ClearAll();
            this->InvokeRoot("ClearBag", {static_cast<double>(type)});
        }
    }
    // The slot takes the endurance byte; false when the window has no slot.
    bool SetEndurance(int type, int slot, std::uint8_t endurance) {
        STItemInfo* item = FindSlot(type, slot);
        if (!item) return false;
        item->durability = endurance;
        return true;
    }
    // The entries whose serial this window holds take their endurance (the
    // others are skipped); each value of 50 or less written asks for help
    // pop-up 400. With `redraw` the slots written are drawn again. True when
    // any entry named an item of this window.
    bool ApplyEnduranceEntries(std::span<const ItemEnduranceChange> list, bool redraw) {
        bool found = false;
        for (const ItemEnduranceChange& entry : list) {
            int type = 0, slot = 0;
            if (!FindSerial(entry.serial, type, slot) || !SetEndurance(type, slot, entry.endurance)) continue;
            found = true;
            if (redraw) _RedrawSlot(type, slot);
            if (entry.endurance <= kLowEndurance) CHelperManager::GetInstance().ShowHelpPopup(kLowEnduranceHelp);
        }
        return found;
    }
    int GetRedrawCount() const { return m_iRedraws; }

    // ---- Slots named by the item's serial (the crafting answers)
    // The bag type and slot of the record with this serial; false when no
    // bag holds it (serials 0 and -1 name no item).
    bool FindSerial(std::int64_t serial, int& type, int& slot) const {
        if (serial == 0 || serial == -1) return false;
        for (std::size_t i = 0; i < BagCount; ++i) {
            const std::vector<STItemInfo>& slots = m_Bags[i].GetSlots();
            for (std::size_t s = 0; s < slots.size(); ++s)
                if (!ItemBag::IsEmpty(slots[s]) && slots[s].serial == serial) {
                    type = Derived::kBagTypes[i];
                    slot = static_cast<int>(s);
                    return true;
                }
        }
        return false;
    }
    STItemInfo* FindSerialRecord(std::int64_t serial) {
        int type = 0;
        int slot = 0;
        return FindSerial(serial, type, slot) ? FindSlot(type, slot) : nullptr;
    }
    // The slot holding the record's serial takes the record and is redrawn;
    // false when no slot holds it.
    bool SetSlotItemBySerial(const STItemInfo& item) {
        int type = 0;
        int slot = 0;
        if (!FindSerial(item.serial, type, slot)) return false;
        return SetSlotItem(type, slot, item);
    }
    // The slot holding the serial is drawn again as it stands.
    bool RedrawSerial(std::int64_t serial) {
        int type = 0;
        int slot = 0;
        if (!FindSerial(serial, type, slot)) return false;
        _RedrawSlot(type, slot);
        return true;
    }
    // The brooch text of the item with this serial (at most 15 bytes kept);
    // false when no slot holds it.
    bool SetBroachText(std::int64_t serial, std::string_view text) {
        STItemInfo* item = FindSerialRecord(serial);
        if (!item) return false;
        item->SetBroachState(text);
        return true;
    }

    // ---- The slot widgets of the icon protocol: one per filled slot the
    // in-game panel asked for, filled again when the slot's serial changed.
    // The index counts over all pages of the shown bag (the first bag while
    // no tab was chosen); the movie numbers it modulo the page's 48 slots.
    VUserInterfaceItem* GetSlotItem(int index) override { return GetBagSlotItem(_ShownBagType(), index); }
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override { return GetSlotItem(index); }
    VUserInterfaceItem* GetBagSlotItem(int bag, int index) override {
        const STItemInfo* item = index >= 0 ? FindSlot(bag, index) : nullptr;
        const auto key = std::make_pair(bag, index);
        if (!item || item->itemId < 0) {
            m_SlotWidgets.erase(key);
            return nullptr;
        }
        VUserInterfaceItem& widget = m_SlotWidgets[key];
        if (widget.IsSlotEmpty() || widget.GetItemData().serial != item->serial) {
            if (!widget.Init(Index, index % ItemStoreRouting::kSlotsPerPage, index, *item, bag, true)) {
                m_SlotWidgets.erase(key);
                return nullptr;
            }
        } else {
            widget.GetItemData() = *item;  // the count and state as they are now
        }
        return &widget;
    }
    VUserInterfaceItem* FindSlotItemBySerial(std::int64_t serial) override {
        int type = 0;
        int slot = 0;
        return FindSerial(serial, type, slot) ? GetBagSlotItem(type, slot) : nullptr;
    }

protected:
    int _ShownBagType() const { return m_iSelectedTab >= 0 ? m_iSelectedTab : Derived::kBagTypes[0]; }
    void _RedrawSlot(int type, int slot) {
        ++m_iRedraws;
        const STItemInfo* item = FindSlot(type, slot);
        if (!item) return;
        this->InvokeRoot("SetSlotItem", {static_cast<double>(type), static_cast<double>(slot),
                                         static_cast<double>(item->itemId), static_cast<double>(item->count)});
    }

    std::array<ItemBag, BagCount> m_Bags;
    int m_iSelectedTab = -1;
    std::map<std::pair<int, int>, VUserInterfaceItem> m_SlotWidgets;
    int m_iRefreshRequests = 0;
    int m_iRedraws = 0;
};
