#pragma once
// The cube (personal room) inventory window (in-game window 52, movie value
// "CubeInventory"): one bag of type 11 shown 48 slots a page, with its opened
// rows and slot count; each bought expansion adds a row of 12 slots, bounded
// at 480. Indices 150 to 155 of every page are the six room surfaces the
// room shows (floor, wallpaper, ceiling, window, front door, terrace): an
// item dropped there goes to the room's placement layer, a surface taken
// out goes back into the bag. Every request is sent without predicting the
// answer; the slots change only with the server's answers.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "UI/Dialog/Items/ItemStoreWindow_cl.h"

class CubeInventoryDialog_cl : public ItemStoreWindow_cl<CubeInventoryDialog_cl, 52, 1> {
    using Base = ItemStoreWindow_cl<CubeInventoryDialog_cl, 52, 1>;

public:
    static constexpr const char* kClassName = "CubeInventoryDialog_cl";
    static constexpr int kCubeType = 11;
    static constexpr int kBagTypes[1] = {kCubeType};
    static constexpr int kBagCapacity = 480;
    static constexpr bool kGrowOnly = false;
    static constexpr const char* kSlotLogPrefix = "CubeInven ";
    static constexpr int kSlotsPerPage = 48;
    static constexpr int kRowsPerPage = 4;
    static constexpr int kSlotsPerRow = 12;
    static constexpr int kFirstEquipSlot = 150;
    static constexpr int kEquipSlots = 6;
    // The furniture kind each room-surface slot shows.
    static constexpr std::uint8_t kEquipKinds[kEquipSlots] = {0, 3, 4, 5, 6, 7};
    static constexpr int kMenuTextLength = 80;
    static std::span<const UICallbackEntry> CallbackTable();

    CubeInventoryDialog_cl();
    ~CubeInventoryDialog_cl() override;

    static bool IsEquipSlot(int index) { return index >= kFirstEquipSlot && index < kFirstEquipSlot + kEquipSlots; }

    // ---- Slots (the item handlers' operations)
    // Opened rows and slot count of the cube bag (new slots are empty).
    bool SetSlotCount(int rows, int slotCount) { return SetOpenSlots(kCubeType, rows, slotCount); }
    using Base::SetSlotCount;
    int GetOpenRows() const { return GetBag(kCubeType)->GetRows(); }
    int GetSlotCount() const { return GetBag(kCubeType)->GetSlotCount(); }
    // Fills a slot from a record: marked new, drawn when the window is open
    // and the slot on the shown page. An index not below the slot count is
    // logged ("CubeInven AddItem - Invalid Slot Pos %d / %d") and changes
    // nothing.
    bool AddItem(int bag, int index, const STItemInfo& item);
    bool SetSlotItem(int type, int index, const STItemInfo& item) {
        return type == kCubeType && AddItem(type, index, item);
    }
    // The slot widget, or null for an empty slot or an index not below the
    // slot count (logged "CubeInven GetItem - Invalid Slot Pos %d / %d").
    VUserInterfaceItem* GetItem(int index);
    // Hides the icon of a shown slot and empties it.
    void RemoveItem(int index);
    // As RemoveItem; first the window's tooltip goes when it shows this
    // slot's item.
    void RemoveItemAndTooltip(int index);
    bool ClearSlot(int type, int index) { return type == kCubeType && ClearSlot(index); }
    bool ClearSlot(int index) {
        if (!FindSlot(kCubeType, index)) return false;
        RemoveItem(index);
        return true;
    }
    // The target half of a move answer: the slot emptied, then filled.
    void ApplyItemMoveToSlot(int bag, int index, const STItemInfo& item);
    // The source half: the record goes to `moved` and the slot empties; in a
    // swap (a left item id other than -1) the record now at the other place
    // is put here.
    void ApplyItemMove(int bag, int index, std::uint32_t leftItemId, int otherBag, int otherIndex,
                       std::uint32_t ignored, STItemInfo& moved);
    // Every shown icon hidden and every record emptied; the slot count stays.
    void ClearItems();
    void ClearAllSlots() { ClearItems(); }
    // The records of the filled slots in index order, up to the bag's slot
    // count.
    int CopyItems(std::span<STItemInfo> out) const { return CopyBagItems(kCubeType, out); }
    int CollectItems(std::span<STItemInfo> out) const { return CopyItems(out); }
    // The position of the n-th (1-based) free slot, or -1.
    int FindNthFreeSlot(int n) const;
    // While open: the state of every filled slot for the panel's item mode.
    void UpdateSlotStates();

    // ---- Lookups of the window base
    // The window's slot by its absolute index (the tab is ignored: the
    // window holds one bag).
    VUserInterfaceItem* GetBagSlotItem(int, int index) override { return GetItem(index); }
    VUserInterfaceItem* FindSlotByServerID(std::int64_t serial) { return FindSlotItemBySerial(serial); }
    // Null for the surface slots, else the slot at page × 48 + index.
    VUserInterfaceItem* GetSlotOnPage(int index);
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override { return GetSlotOnPage(index); }
    VUserInterfaceItem* GetSlotItem(int index) override { return GetSlotOnPage(index); }
    virtual VUserInterfaceItem* FindSlotByItemID(std::uint32_t itemId);
    // The surface widget of 150-155 for the placed object, or null.
    virtual VUserInterfaceCubeEquip* GetCubeEquipSlot(int index);
    VUserInterfaceCubeEquip* GetSlotCubeEquip(int slot) override { return GetCubeEquipSlot(slot); }

    // ---- Window
    void Create() override;
    void Destroy() override;
    void Open(void* openData) override;
    void Close() override;
    // Entering the game server: every icon hidden, the slots gone, page 0;
    // the opened rows stay.
    void ResetSlots();
    void ResetContents() override { ResetSlots(); }
    bool OnEscKey() override;
    int GetPage() const { return m_iPage; }
    bool IsDeleteFromMenu() const { return m_byDeleteFromMenu == 1; }
    // Locked rows on the shown page: page × 4 − open rows + 4, unclamped.
    int GetLockedRowsOnPage() const { return m_iPage * kRowsPerPage - GetOpenRows() + kRowsPerPage; }
    void RefreshSlot(int index);
    void RefreshSlots();
    void RefreshExpandInfo();
    // The slot answer of a purchase: "SetSlotExpandOpen"(locked rows).
    void SetSlotExpandOpen(int type);
    // The six placed surfaces read again from the placement layer.
    void RefreshPlacedItems();
    std::int64_t GetPlacedSerial(int i) const { return i >= 0 && i < kEquipSlots ? m_aPlacedSerials[i] : 0; }
    // The close button and the room-surface area ("SetVisibleCloseBtn",
    // "SetVisibleCubeEquipWindow"). The room's edit mode may set them while
    // the window's movie is still loading: the first opening then shows
    // them as last set.
    void SetVisibleCloseBtn(bool on) {
        m_iCloseBtnShown = on ? 1 : 0;
        InvokeRoot("SetVisibleCloseBtn", {on});
    }
    void SetVisibleCubeEquipWindow(bool on) {
        m_iEquipWindowShown = on ? 1 : 0;
        InvokeRoot("SetVisibleCubeEquipWindow", {on});
    }

    // ---- Icons
    bool OnDeleteIcon(int index, int absolute) override;
    bool OnMoveCubeEquipIcon(VUserInterfaceCubeEquip* dragged, int index) override;
    bool OnMoveItemIcon(VUserInterfaceItem* source, int index) override;
    bool OnRClickIcon(int index) override;
    bool OnDoubleClickIcon(int) override { return false; }
    bool OnOverSlot(int index) override;
    bool OnOutSlot(int index) override;
    bool OnRightMenuClick(int index, int choice) override;
    // An item dropped on a surface slot goes to the placement layer.
    void PlaceOnCubeEquip(int index, std::int64_t serial, std::uint32_t itemId);
    // A placed surface goes back into the bag (38, item delete).
    void RemoveCubeEquip(int index);

    // ---- Movie callbacks
    ScaleformListenerResult_t* MyroomInvenRangeClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* MyroomInvenChangePage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMyroomSlotExpand(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* EndCubeSlotExpandOpen(VOnExternalInterfaceCall* call);

private:
    bool _IsOnPage(int index) const { return index >= m_iPage * kSlotsPerPage && index < (m_iPage + 1) * kSlotsPerPage; }
    void _HideAllIcons();
    void _DiscardAsk(int index);

    int m_iPage = 0;
    std::uint8_t m_byDeleteFromMenu = 0;
    // -1 until set, else the last shown state.
    std::int8_t m_iCloseBtnShown = -1;
    std::int8_t m_iEquipWindowShown = -1;
    std::unique_ptr<VUserInterfaceCubeEquip> m_pCubeEquip;
    std::array<std::int64_t, kEquipSlots> m_aPlacedSerials{};
};
