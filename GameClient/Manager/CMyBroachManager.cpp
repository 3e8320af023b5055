#include "Manager/CMyBroachManager.h"

#include <algorithm>

#include "Manager/ItemDataColumns.h"
#include "Table/CTableManager.h"
#include "UI/Framework/ItemSlotColumns.h"

namespace {
constexpr std::uint16_t kBroachPartCategory = 6;
}  // namespace

void CMyBroachManager::AddBroach(const STItemBroachInfo* record) {
    if (!record || record->serial == kEmptySerial) return;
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
    return record.values[slot / STItemBroachInfo::kValues][slot % STItemBroachInfo::kValues];
}

std::uint32_t CMyBroachManager::GetSetCode(std::int64_t serial, int firstSlot) const {
    const STItemBroachInfo* record = FindBroach(serial);
    return record ? GetBroochSetKey(*record, firstSlot) : 0;
}

std::uint32_t CMyBroachManager::GetBroochSetKey(const STItemBroachInfo& record, int firstSlot) {
    // Only a group's first slot names it, so three slots are always inside.
    if (firstSlot < 0 || firstSlot >= kSlots || firstSlot % kSlotsPerGroup != 0) return 0;
    const std::uint32_t group = static_cast<std::uint32_t>(firstSlot / kSlotsPerGroup) + 1;
    std::uint32_t setId = 0;
    std::uint32_t grades = 0;
    for (int i = 0; i < kSlotsPerGroup; ++i) {
        const TB_ITEM* row = CTableManager::FindItem(GetSlot(record, firstSlot + i));
        if (!row || ItemDataColumns::CategoryValue(*row) != kBroachPartCategory) return 0;
        if (i == 0)
            setId = ItemDataColumns::SetId(*row);
        else if (ItemDataColumns::SetId(*row) != setId)
            return 0;
        grades = grades * 10 + ItemDataColumns::Grade(*row);
    }
    return setId * 10000 + group * 1000 + grades;
}

std::uint32_t CMyBroachManager::GetSlotSetId(const STItemBroachInfo& record, int firstSlot) {
    if (firstSlot < 0 || firstSlot >= kSlots || firstSlot % kSlotsPerGroup != 0) return 0;
    const std::uint32_t slot = static_cast<std::uint32_t>(firstSlot / kSlotsPerGroup) + 1;
    std::uint32_t group = 0;
    std::uint32_t grades = 0;
    for (int i = 0; i < kSlotsPerGroup; ++i) {
        const TB_ITEM* row = CTableManager::FindItem(GetSlot(record, firstSlot + i));
        if (!row || ItemSlotColumns::UseKind(*row) != kBroachPartCategory) return 0;
        if (i == 0)
            group = ItemSlotColumns::UseValue(*row);
        else if (ItemSlotColumns::UseValue(*row) != group)
            return 0;
        grades = grades * 10 + ItemSlotColumns::Grade(*row);
    }
    return group * 10000 + slot * 1000 + grades;
}

bool CMyBroachManager::CollectOptions(std::int64_t serial, OptionLists& out) const {
    out.clear();
    const STItemBroachInfo* record = FindBroach(serial);
    if (!record) return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        const TB_ITEM* row = CTableManager::FindItem(GetSlot(*record, slot));
        if (!row) continue;
        for (int i = 0; i < ItemDataColumns::kItemOptions; ++i)
            if (ItemDataColumns::OptionFlag(*row, i) != 0) {
                const auto value = static_cast<float>(ItemDataColumns::OptionValue(*row, i));
                out[ItemDataColumns::OptionId(*row, i)].push_back(value);
            }
    }
    return true;
}

bool CMyBroachManager::IsBroachBuff(int buffId) {
    if (buffId < kFirstBroachBuff || buffId > kLastBroachBuff) return false;
    for (const TB_BROACH_SET& row : CTableManager::GetTable<TB_BROACH_SET>())
        if (ItemDataColumns::BuffId(row) == buffId) return true;
    return false;
}

std::string CMyBroachManager::DescribeBroaches() const {
    std::string out;
    for (const auto& [serial, record] : m_Broaches) {
        if (!out.empty()) out += ' ';
        out += std::to_string(serial) + ':' + std::to_string(static_cast<std::int32_t>(record.values[0][0]));
    }
    return out;
}
