#pragma once
// The item sealing window (in-game window 65): an unseal result redraws the
// window ("RefreshSealing", skipped while the root value is unbound) and
// becomes the seal byte of the inventory slot holding the serial.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

class ItemSealingDialog_cl : public InGameWindow_cl<ItemSealingDialog_cl, 65> {
public:
    static constexpr const char* kClassName = "ItemSealingDialog_cl";
    // An inventory item handed over (target -1: the window picks the slot),
    // recorded in the script journal until the window takes items itself.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override {
        return ItemHandOff::Record(kClassName, "OnMoveItemIcon", dragged, targetSlot);
    }
    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnsealResult(std::int64_t serial, std::uint8_t result);
    int GetRefreshCount() const { return m_iRefreshes; }

private:
    int m_iRefreshes = 0;
};
