#pragma once
// The item restore window (in-game window 67): opened by using a restore
// material, it holds one broken inventory item as its target, shows the
// restores used against the item's limit and the material owned, and sends
// the restore request after a confirmation. The answer is written into the
// inventory slot at once; the end of the movie's effect empties the window
// and shows the next material, or closes it when none is left.
#include <cstdint>
#include <span>

#include "UI/Dialog/Items/ItemServiceTarget.h"
#include "UI/Framework/InGameWindow_cl.h"

class ItemFixingDialog_cl : public InGameWindow_cl<ItemFixingDialog_cl, 67> {
public:
    static constexpr const char* kClassName = "ItemFixingDialog_cl";
    static constexpr int kItemSelectMode = 3;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Destroy() override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnMoveItemIcon(VUserInterfaceItem* source, int index) override;
    bool OnRClickIcon(int index) override;
    bool OnDoubleClickIcon(int index) override { return OnRClickIcon(index); }
    bool OnOverSlot(int index) override;
    bool OnOutSlot(int index) override;
    VUserInterfaceItem* GetSlotOnPage(int index);
    VUserInterfaceItem* GetSlotItem(int index) override { return GetSlotOnPage(index); }

    // The material shown; false (the window toggled closed) without one.
    bool SetMaterial(const VUserInterfaceItem* record);
    // The material of the next opening by its item id, for an opening whose
    // slot record did not come with it (a toggle reserved until the movie
    // loaded).
    void SetOpeningMaterial(std::uint32_t itemId) { m_Material.itemId = itemId; }
    void ClearTarget();
    // The server's answer: the inventory slot of the serial takes condition
    // 0 and the restore count now; the effect starts.
    void OnRestoreResult(std::uint64_t serial, std::uint8_t restoreCount);
    void OnConfirmAnswer(int button);

    const ItemServiceTarget& GetTarget() const { return m_Target; }
    std::uint32_t GetMaterialItemId() const { return m_Material.itemId; }
    std::uint64_t GetPendingSerial() const { return m_u64PendingSerial; }

    ScaleformListenerResult_t* OnClickFixingEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverFixingItemSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnFixingEffectEnd(VOnExternalInterfaceCall* call);

private:
    ItemServiceTarget m_Target{kWindowIndex};
    ItemServiceMaterial m_Material;
    std::uint64_t m_u64PendingSerial = 0;
    std::uint8_t m_byPendingCount = 0;
};
