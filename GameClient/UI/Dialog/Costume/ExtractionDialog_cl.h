#pragma once
// The costume extraction window (in-game window 105), least form: its six
// material slots, emptied once the extraction's reward has come.
#include <array>
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class ExtractionDialog_cl : public InGameWindow_cl<ExtractionDialog_cl, 105> {
public:
    static constexpr const char* kClassName = "ExtractionDialog_cl";
    static constexpr int kSlots = 6;
    static std::span<const UICallbackEntry> CallbackTable();

    // The item serial in a material slot (0: empty); a slot outside 0 to 5
    // is ignored.
    void SetSlot(int slot, std::int64_t serial);
    std::int64_t GetSlot(int slot) const { return slot >= 0 && slot < kSlots ? m_Slots[slot] : 0; }
    // Empties the six slots ("ClearSlots"()).
    void ClearSlots();

private:
    std::array<std::int64_t, kSlots> m_Slots{};
};
