/*
 * Keeps a bag's records in a vector whose length is the number of open slots, so opening slots is
 * a resize and Find's range check guards Put and Clear. Resizing can move the records: pointers
 * from Find must not be kept across SetOpenSlots.
 */
#include "UI/Dialog/Items/ItemBag.h"

#include <algorithm>

ItemBag::ItemBag(int capacity, int rows) : m_Slots(static_cast<std::size_t>(std::max(capacity, 0))),
                                            m_iCapacity(std::max(capacity, 0)), m_iRows(rows) {}

bool ItemBag::SetOpenSlots(int rows, int slotCount, bool growOnly) {
    m_iRows = rows;
    const int wanted = std::max(slotCount, 0);
    const int count = std::min(wanted, m_iCapacity);
    if (!growOnly || count > GetSlotCount()) m_Slots.resize(static_cast<std::size_t>(count));
    // With capacity 40, a wish for 50 gives 40 and false; a negative wish counts as 0.
    return count == wanted;
}

bool ItemBag::Put(int slot, const STItemInfo& item) {
    STItemInfo* target = Find(slot);
    if (!target) return false;
    *target = item;
    return true;
}

bool ItemBag::Clear(int slot) { return Put(slot, STItemInfo{}); }

void ItemBag::ClearAll() { std::fill(m_Slots.begin(), m_Slots.end(), STItemInfo{}); }

int ItemBag::CopyItems(std::span<STItemInfo> out) const {
    std::size_t n = 0;
    for (const STItemInfo& item : m_Slots) {
        if (n >= out.size()) break;
        if (!IsEmpty(item)) out[n++] = item;
    }
    return static_cast<int>(n);
}
