/*
 * Keeps one item serial per material slot. Filling a slot changes only the array, while clearing
 * empties the array and then tells the movie.
 */
#include "UI/Dialog/Costume/ExtractionDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ExtractionDialog_cl);

std::span<const UICallbackEntry> ExtractionDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCostumeExtraction"),
    };
    return kTable;
}

void ExtractionDialog_cl::SetSlot(int slot, std::int64_t serial) {
    if (slot >= 0 && slot < kSlots) m_Slots[slot] = serial;
}

void ExtractionDialog_cl::ClearSlots() {
    m_Slots.fill(0);
    InvokeRoot("ClearSlots");
}
