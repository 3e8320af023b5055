#pragma once
// One bag of an item window: a record per slot (the client's only copy of
// the server's store), the opened rows and the slot count. Slots outside the
// count are refused; the count never passes the bag's capacity.
#include <span>
#include <vector>

#include "Network/Records/ItemRecords.h"

class ItemBag {
public:
    explicit ItemBag(int capacity = 0, int rows = 0);

    int GetCapacity() const { return m_iCapacity; }
    int GetSlotCount() const { return static_cast<int>(m_Slots.size()); }
    int GetRows() const { return m_iRows; }
    // Stores the rows; the slot array takes the count (growOnly: never
    // shrinks), capped by the capacity. False when the count was capped.
    bool SetOpenSlots(int rows, int slotCount, bool growOnly);

    bool Has(int slot) const { return slot >= 0 && slot < GetSlotCount(); }
    const STItemInfo* Find(int slot) const { return Has(slot) ? &m_Slots[static_cast<std::size_t>(slot)] : nullptr; }
    STItemInfo* Find(int slot) { return Has(slot) ? &m_Slots[static_cast<std::size_t>(slot)] : nullptr; }
    static bool IsEmpty(const STItemInfo& item) { return item.itemId == STItemInfo::kNoItem; }
    bool Put(int slot, const STItemInfo& item);
    bool Clear(int slot);
    void ClearAll();
    // The records of occupied slots, in slot order, at most out.size().
    int CopyItems(std::span<STItemInfo> out) const;
    const std::vector<STItemInfo>& GetSlots() const { return m_Slots; }

private:
    std::vector<STItemInfo> m_Slots;
    int m_iCapacity = 0;
    int m_iRows = 0;
};
