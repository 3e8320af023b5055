#pragma once
// The brooch compose window (in-game window 68): opened by using a
// composition kit, it takes five brooches from the inventory, sends them with
// the kit in one request and shows the brooch the server made. Visits go
// input (brooches placed, the button enabled at five) -> pending (the
// request is out) -> result -> input again while the kit remains.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Dialog/Items/ItemHandOff.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InventoryDialog_cl;
struct TB_ITEM;

class BroachComposeDialog_cl : public InGameWindow_cl<BroachComposeDialog_cl, 68> {
public:
    static constexpr const char* kClassName = "BroachComposeDialog_cl";
    static constexpr int kMaterials = 5;
    static constexpr int kResultSlot = kMaterials;
    // A brooch of the inventory put into the window by its serial (recorded
    // in the script journal, then placed as AddBrooch does).
    bool AddItemBySerial(std::int64_t serial) {
        const bool recorded = ItemHandOff::RecordSerial(kClassName, "AddItemBySerial", serial);
        AddBrooch(serial);
        return recorded;
    }
    // The kit the window opens on, by its inventory serial.
    void SetTargetSerial(std::int64_t serial) { m_i64TargetSerial = serial; }
    std::int64_t GetTargetSerial() const { return m_i64TargetSerial; }
    void SetOpenerItem(const VUserInterfaceItem* kit) { m_i64TargetSerial = kit ? kit->GetItemData().serial : 0; }
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Destroy() override;
    void Open(void* openData) override;
    // Closing also ends a wait: an answer that never came does not block the
    // next composition.
    void Close() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    bool OnDoubleClickIcon(int slot) override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;
    VUserInterfaceItem* GetSlotItem(int slot) override;

    // The first empty slot takes the brooch; a sixth opens the direct box
    // 49600/18018.
    void AddBrooch(std::int64_t serial);
    void PlaceMaterial(int slot, std::int64_t serial);
    void ClearMaterials();
    void RefreshComposeState();
    int GetMaterialCount() const;
    void OnClickBroochCompose();
    void OnClickResetBroochCompose();
    void CloseBroochCompose();
    // Nothing for item id 0.
    void ShowComposeResult(std::uint32_t itemId);

    bool IsWaiting() const { return m_bWaiting; }
    void SetWaiting(bool waiting) { m_bWaiting = waiting; }
    bool IsInputEnabled() const { return m_bInputEnabled; }
    std::uint32_t GetComposedItem() const { return m_uComposed; }
    std::int64_t GetMaterialSerial(int slot) const {
        return slot >= 0 && slot < kMaterials ? m_i64MaterialSerial[slot] : 0;
    }
    const VUserInterfaceItem& GetResultSlot() const { return m_ResultSlot; }

    ScaleformListenerResult_t* onClickBroochCompose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickResetBroochCompose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCloseBroochCompose(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory() const;
    VUserInterfaceItem* _Material(int slot) const;
    const TB_ITEM* _KitRow() const;
    bool _SecondKindKit() const;
    void _SetSlotState(int type) const;
    void _Release(int slot);

    bool m_bHasMaterial = false;
    bool m_bWaiting = false;  // the composition request is under way
    bool m_bInputEnabled = false;
    std::int64_t m_i64TargetSerial = 0;
    // The five brooches shown, by the serial of the inventory slot that
    // holds each (0: empty); the stores rebuild their widgets.
    VUserInterfaceItem m_MaterialSlots[kMaterials];
    std::int64_t m_i64MaterialSerial[kMaterials] = {};
    VUserInterfaceItem m_ResultSlot;
    std::uint32_t m_nOpenerItemId = 0;
    std::uint32_t m_uComposed = 0;
};
