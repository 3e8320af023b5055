#pragma once
// The equipment window (in-game window 1): the worn costume (0), ability (1)
// and second costume (3) equipment, one item record per slot (the slot of a
// part is the low byte of a position's slot), the selected equipment tab and
// the pending-change list that BeginItemChange empties and EndItemChange
// applies. The buff messages refill the brooch set effect's drop-down menu
// ("SetBroochSetEffectDropdownMenu"). Movie calls go to the value
// "EquipThis" and are skipped while it is unbound.
#include <span>
#include <utility>
#include <vector>

#include "UI/Dialog/Shop/CCashShopCatalog.h"
#include "UI/Dialog/Items/ItemStoreWindow_cl.h"

// The character's equipment slot of a part of a window list: list 0 parts
// 0 and 1 are slots 0 and 1 (the weapons); lists 2 and 3 parts 0 to 9 are
// slots 2 to 11 and parts 10 to 13 slots 14 to 17; 255 for any other.
constexpr int GetEquipSlotIndex(int group, int part) {
    constexpr int kNone = 255;
    if (group == 0) return part == 0 || part == 1 ? part : kNone;
    if (group != 2 && group != 3) return kNone;
    if (part >= 0 && part <= 9) return part + 2;
    if (part >= 10 && part <= 13) return part + 4;
    return kNone;
}

class EquipmentDialog_cl : public ItemStoreWindow_cl<EquipmentDialog_cl, 1, 3> {
    using Base = ItemStoreWindow_cl<EquipmentDialog_cl, 1, 3>;

public:
    static constexpr const char* kClassName = "EquipmentDialog_cl";
    static constexpr const char* kValueName = "EquipThis";
    static constexpr int kBagTypes[3] = {0, 1, 3};
    static constexpr int kBagCapacity = 32;
    static constexpr bool kGrowOnly = false;
    static constexpr const char* kSlotLogPrefix = "Equip ";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetBroochSetEffectDropdownMenu();
    int GetBroochMenuRefreshCount() const { return m_iBroochMenuRefreshes; }

    // The slot of (type, part): the part is the low byte of the slot.
    static int PartSlot(int slot) { return slot & 0xFF; }
    const STItemInfo* FindEquipSlot(int type, int slot) const { return FindSlot(type, PartSlot(slot)); }
    STItemInfo* FindEquipSlot(int type, int slot) { return FindSlot(type, PartSlot(slot)); }

    void BeginItemChange();
    // Applies the pending changes: the changed slots are redrawn and the
    // character's stats and preview recomputed ("RefreshEquipChange").
    void EndItemChange();
    int GetPendingChangeCount() const { return static_cast<int>(m_PendingChanges.size()); }
    int GetEndItemChangeCount() const { return m_iEndItemChanges; }

    void ApplyItemMove(int sourceType, int sourceSlot, std::uint32_t leftItemId, int targetType, int targetSlot,
                       std::uint32_t movedItemId, STItemInfo& moved);
    void ApplyItemMoveToSlot(int targetType, int targetSlot, const STItemInfo& moved);
    // Empties an equipment slot and notes the change.
    bool RemoveSlotItem(int type, int slot);
    // Replaces the slot's record from an update entry.
    bool UpdateSlotItem(int type, int slot, const STItemInfo& item);
    // "setEquipSelectTab"(tab).
    void SetEquipSelectTab(int tab);
    int GetEquipSelectTab() const { return m_iEquipTab; }
    void ClearCostumeViewMark();
    void SetEqualizerName();
    // Redraws the slots for the panel's item-action mode ("RefreshSlotModes").
    void RefreshSlotModes();
    // "SetRepairAni" with the shown equipment list (the type) and the slot.
    void PlayRepairAni(int type, int slot);
    bool ApplyEndurance(std::span<const ItemEnduranceChange> list) { return ApplyEnduranceEntries(list); }
    // Bits 0 to 9 of the mask open equipment slots 10 to 19 (limit effect 0)
    // or lock them (limit effect 7), each through the icon manager's
    // "SetLimitEffect"(list, slot, effect).
    static constexpr int kFirstMaskedSlot = 10;
    static constexpr int kMaskedSlots = 10;
    static constexpr int kLockedEffect = 7;
    void SetSlotOpenMask(std::uint32_t mask);
    std::uint32_t GetSlotOpenMask() const { return m_uSlotOpenMask; }

private:
    void _NoteChange(int type, int slot);

    int m_iBroochMenuRefreshes = 0;
    int m_iEquipTab = 0;
    int m_iEndItemChanges = 0;
    std::uint32_t m_uSlotOpenMask = 0;
    std::vector<std::pair<int, int>> m_PendingChanges;
    // ===== appearances block =====
public:
    // An owned appearance changed: the catalogue takes it and the window
    // redraws it ("OnAppearanceUpdate" with the appearance id).
    void OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value);
    const CCashShopCatalog& GetCatalog() const { return m_Catalog; }
    // The owned appearances become the loaded list; the window redraws
    // (its two views, "OnAppearanceLoad" with the view 0 and 1).
    void OnAppearanceLoad(std::span<const CashShopAppearance> list);
    // The local player's appearance changed: the window selects what it put
    // on ("SetSelectFashionItem" with the five values).
    void SetSelectFashionItem(const FashionChange& change);
    const FashionChange& GetSelectedFashion() const { return m_SelectedFashion; }

private:
    CCashShopCatalog m_Catalog;
    FashionChange m_SelectedFashion;
    // ===== end of appearances block =====
    // ===== brooches block =====
public:
    // The item the window shows the brooches of, by serial (0: none).
    std::int64_t GetSelectedSerial() const { return m_i64SelectedSerial; }
    void SetSelectedSerial(std::int64_t serial) { m_i64SelectedSerial = serial; }
    // The brooches drawn again ("RefreshBrooches"); counted.
    void RefreshBrooches();
    int GetBroochRefreshCount() const { return m_iBroochRefreshes; }

private:
    std::int64_t m_i64SelectedSerial = 0;
    int m_iBroochRefreshes = 0;
    // ===== end of brooches block =====

    // ===== cash shop purchases block =====
public:
    // Appearances bought in the cash shop are owned now ("OnAppearanceUpdate"
    // for each); an empty list changes nothing.
    void AddBoughtAppearances(const std::vector<STSerialValue>& appearances);
    // ===== end of cash shop purchases block =====

    // ===== equipped item by part block =====
public:
    // The item worn on an equip part code (tb_Item_Classify): the main map
    // (secondMap false) takes parts 1, 2, 131, 111, 141 (gear slots 4 then
    // 5), 151, 161, 171, 181 and 101 to 109 to the gear list (container 1)
    // and parts 11 to 24 to the costume list (container 0); the second map
    // takes parts 11 to 24 to the second costume list (container 3). The
    // first filled record of the part's slots, or null for an unknown part.
    const STItemInfo* FindItemSlot(int partCode, bool secondMap) const;
    // The position the same part table gives a part code in a costume list
    // (the second map's list when `secondMap`), -1 for a code it does not
    // know or gives to the gear list.
    static int FindPartSlot(int partCode, bool secondMap);
    // The way back from a movie slot (GetEquipMovieSlot, EquipMovieSlot.h):
    // slots 34..47 are list 3, 20..33 list 2, 0..19 list 0; false (outputs
    // untouched) for a slot outside 0..47.
    static bool GetSlotFromMovieSlot(int movieSlot, int& list, int& position);

private:
    // The part table: the container a part code's item lies in and its one
    // or two slots there (-1: none); false for an unknown code.
    struct PartPlace {
        int container = -1;
        int slots[2] = {-1, -1};
    };
    static bool _FindPartPlace(int partCode, bool secondMap, PartPlace& place);

public:
    // ===== end of equipped item by part block =====

    // ===== status side block =====
public:
    // The tab shown: 1 the status page, 3 the profile page ("EquipChangeTab").
    static constexpr int kStatusTab = 1;
    static constexpr int kProfileTab = 3;
    // The first opening sets the status window's profile page up; opening on
    // or switching to tab 1 refreshes its main list, tab 3 its summary.
    void Open(void* openData) override;
    ScaleformListenerResult_t* OnEquipChangeTab(VOnExternalInterfaceCall* call);
    // The additional-status panel shown or hidden ("onVisibleAdditionalStatus");
    // shown, the status window refreshes its secondary list.
    ScaleformListenerResult_t* OnVisibleAdditionalStatus(VOnExternalInterfaceCall* call);
    bool IsAdditionalStatusVisible() const { return m_bAdditionalStatus; }

private:
    void _RefreshStatusTab();
    bool m_bAdditionalStatus = false;
    bool m_bStatusSideOpened = false;
    // ===== end of status side block =====
};
