#pragma once
// The inventory window (in-game window 0). What the quick menu reads of it
// so far: whether the bags hold an item worth the inventory alarm. The item
// handlers mark it.
#include <span>

#include "UI/InGameWindow_cl.h"

class InventoryDialog_cl : public InGameWindow_cl<InventoryDialog_cl, 0> {
public:
    static constexpr const char* kClassName = "InventoryDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    bool HasAlarmItem() const { return m_bAlarmItem; }
    void SetAlarmItem(bool has) { m_bAlarmItem = has; }

private:
    bool m_bAlarmItem = false;
};
