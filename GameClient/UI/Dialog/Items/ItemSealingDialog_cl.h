#pragma once
// The item seal window (in-game window 65): opened by using an unseal
// scroll, it holds one sealed inventory item as its target and sends the
// unseal request after a confirmation. The answer is applied to the
// inventory slot at once; the end of the movie's effect empties the window
// and shows the next scroll, or closes it when none is left.
#include <cstdint>
#include <span>

#include "UI/Dialog/Items/ItemServiceTarget.h"
#include "UI/Framework/InGameWindow_cl.h"

class ItemSealingDialog_cl : public InGameWindow_cl<ItemSealingDialog_cl, 65> {
public:
    static constexpr const char* kClassName = "ItemSealingDialog_cl";
    static constexpr int kItemSelectMode = 8;
    static constexpr int kNoLimit = 255;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Destroy() override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnDragIcon(int slot) override { return false; }
    bool OnMoveItemIcon(VUserInterfaceItem* source, int index) override;
    bool OnRClickIcon(int index) override;
    bool OnDoubleClickIcon(int index) override { return OnRClickIcon(index); }
    bool OnOverSlot(int index) override;
    bool OnOutSlot(int index) override;
    VUserInterfaceItem* GetSlotOnPage(int index) { return index == 0 ? &m_Target.Slot() : nullptr; }
    VUserInterfaceItem* GetSlotItem(int index) override { return GetSlotOnPage(index); }

    bool SetMaterial(const VUserInterfaceItem* record);
    // The material of the next opening by its item id, for an opening whose
    // slot record did not come with it (a toggle reserved until the movie
    // loaded).
    void SetOpeningMaterial(std::uint32_t itemId) { m_Material.itemId = itemId; }
    void ClearTarget();
    void OnUnsealResult(std::uint64_t serial, std::uint8_t unsealCount);
    void OnConfirmAnswer(int button);

    const ItemServiceTarget& GetTarget() const { return m_Target; }
    std::uint32_t GetScrollItemId() const { return m_Material.itemId; }

    ScaleformListenerResult_t* OnShowSealingEffectEnd(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSealingButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverSealingItemSlot(VOnExternalInterfaceCall* call);

private:
    ItemServiceTarget m_Target{kWindowIndex};
    ItemServiceMaterial m_Material;
};
