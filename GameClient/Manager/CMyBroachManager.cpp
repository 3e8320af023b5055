/*
 * Stores broach records by item serial and answers questions about their slots. The slot readers
 * are static and work on any record; the serial versions find the stored record first and pass it
 * on. GetSlot turns a flat slot number into a place in the record, FindSlotItem turns that into an
 * item row, and the set code and option list are built from those rows.
 */
#include "Manager/CMyBroachManager.h"

#include <algorithm>

#include <cstdint>
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"

void CMyBroachManager::AddBroach(const STItemBroachInfo* record) {
    if (!record || record->serial == kEmptySerial) return;
    // Views the two-level value array as one run of kSlots numbers, in the same order GetSlot
    // counts them.
    const auto* first = &record->values[0][0];
    if (std::all_of(first, first + kSlots, [](std::uint32_t v) { return v == kEmptySlot; })) return;
    m_Broaches[record->serial] = *record;
}

const STItemBroachInfo* CMyBroachManager::FindBroach(std::int64_t serial) const {
    const auto it = m_Broaches.find(serial);
    return it == m_Broaches.end() ? nullptr : &it->second;
}

std::uint32_t CMyBroachManager::GetSlot(const STItemBroachInfo& record, int slot) {
    if (slot < 0 || slot >= kSlots) return kEmptySlot;
    // The quotient picks the row of the array and the remainder the place in it.
    return record.values[slot / STItemBroachInfo::kValues][slot % STItemBroachInfo::kValues];
}

const TB_ITEM* CMyBroachManager::FindSlotItem(const STItemBroachInfo& record, int slot) {
    const std::uint32_t id = GetSlot(record, slot);
    return id == kEmptySlot ? nullptr : CTableManager::FindItem(id);
}

std::uint32_t CMyBroachManager::GetSetCode(std::int64_t serial, int firstSlot) const {
    const STItemBroachInfo* record = FindBroach(serial);
    return record ? GetBroochSetKey(*record, firstSlot) : 0;
}

std::uint32_t CMyBroachManager::GetBroochSetKey(const STItemBroachInfo& record, int firstSlot) {
    // Only a group's first slot names it, so three slots are always inside.
    if (firstSlot < 0 || firstSlot >= kSlots || firstSlot % kSlotsPerGroup != 0) return 0;
    // A slot may give null here; the nulls are handed on to BroochSetKey.
    const TB_ITEM* const brooches[kSlotsPerGroup] = {FindSlotItem(record, firstSlot), FindSlotItem(record, firstSlot + 1),
                                                     FindSlotItem(record, firstSlot + 2)};
    // Sockets count from 1: first slot 6 gives 6 / 3 + 1 = 3.
    return ItemRules::BroochSetKey(brooches, firstSlot / kSlotsPerGroup + 1);
}

bool CMyBroachManager::CollectOptions(std::int64_t serial, OptionLists& out) const {
    // Cleared before the lookup, so an unknown serial leaves no old options behind.
    out.clear();
    const STItemBroachInfo* record = FindBroach(serial);
    if (!record) return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        const TB_ITEM* row = FindSlotItem(*record, slot);
        if (!row) continue;
        for (int i = 0; i < ItemRules::kOptionCount; ++i)
            if (row->optionKind[i] != 0) {
                const auto value = static_cast<float>(row->optionValue[i]);
                // Values of the same option id are appended, not summed: two parts granting 5 and
                // 7 give the list 5, 7.
                out[row->optionId[i]].push_back(value);
            }
    }
    return true;
}

bool CMyBroachManager::IsBroachBuff(int buffId) {
    // The range test spares the table scan for ids that cannot match.
    if (buffId < kFirstBroachBuff || buffId > kLastBroachBuff) return false;
    for (const TB_BROACH_SET& row : CTableManager::GetTable<TB_BROACH_SET>())
        if (row.buffId == buffId) return true;
    return false;
}

std::string CMyBroachManager::DescribeBroaches() const {
    std::string out;
    for (const auto& [serial, record] : m_Broaches) {
        if (!out.empty()) out += ' ';
        // The signed cast prints an empty first slot as -1, for example "12:-1".
        out += std::to_string(serial) + ':' + std::to_string(static_cast<std::int32_t>(record.values[0][0]));
    }
    return out;
}
