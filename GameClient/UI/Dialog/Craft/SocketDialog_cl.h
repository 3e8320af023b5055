#pragma once
// The socket window (in-game window 27): the item it shows, by serial, and
// its redraws ("RefreshItem"(serial), "SetSlotEffect"(slot, on)), each one
// call on the root value (skipped while it is unbound) and counted.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class SocketDialog_cl : public InGameWindow_cl<SocketDialog_cl, 27> {
public:
    static constexpr const char* kClassName = "SocketDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    std::int64_t GetSelectedSerial() const { return m_i64Selected; }
    void SetSelectedSerial(std::int64_t serial) { m_i64Selected = serial; }
    void RefreshItem();
    int GetRefreshCount() const { return m_iRefreshes; }
    void SetSlotEffect(int slot, int on);
    int GetLastEffectSlot() const { return m_iEffectSlot; }

private:
    std::int64_t m_i64Selected = 0;
    int m_iRefreshes = 0;
    int m_iEffectSlot = -1;
};
