#pragma once
// The item restore window (in-game window 67): a restore result starts its
// effect ("StartRestoreEffect"(result), skipped while the root value is
// unbound); the window keeps the serial and the result.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

class ItemFixingDialog_cl : public InGameWindow_cl<ItemFixingDialog_cl, 67> {
public:
    static constexpr const char* kClassName = "ItemFixingDialog_cl";
    // An inventory item handed over (target -1: the window picks the slot),
    // recorded in the script journal until the window takes items itself.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override {
        return ItemHandOff::Record(kClassName, "OnMoveItemIcon", dragged, targetSlot);
    }
    static std::span<const UICallbackEntry> CallbackTable();

    void OnRestoreResult(std::int64_t serial, std::uint8_t result);
    std::int64_t GetResultSerial() const { return m_i64Serial; }
    int GetResult() const { return m_iResult; }

private:
    std::int64_t m_i64Serial = 0;
    int m_iResult = -1;
};
