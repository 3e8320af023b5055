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
