#include "Manager/CRankingManager.h"

#include <cstdint>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_RANK_TIER.h"

int CRankingManager::GetTierByPoint(int points) {
    const std::int64_t p = points;
    for (const TB_RANK_TIER& row : CTableManager::GetTable<TB_RANK_TIER>()) {
        const std::int64_t low = row.f3, high = row.f4;
        if ((p > low || (p == 0 && low == 0)) && p <= high) return row.f2;
    }
    return -1;
}

void CRankingManager::OnRankingList(const STRankingList& list) {
    auto& store = m_Lists[list.rankingScope != 0 ? 1 : 0];
    auto kept = store.find(list.rankingType);
    if (kept == store.end()) {
        store.emplace(list.rankingType, list);
        return;
    }
    STRankingList& held = kept->second;
    held.entries.insert(held.entries.end(), list.entries.begin(), list.entries.end());
    if (list.hasMyEntry != 0) held.myEntry = list.myEntry;
    held.hasMyEntry = list.hasMyEntry;
    held.listValue = list.listValue;
}

const STRankingList* CRankingManager::FindList(std::uint16_t kind, bool secondStore) const {
    const auto& store = m_Lists[secondStore ? 1 : 0];
    auto kept = store.find(kind);
    return kept == store.end() ? nullptr : &kept->second;
}
