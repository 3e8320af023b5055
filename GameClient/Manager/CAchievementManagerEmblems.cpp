// The emblem tier of an achievement category.
#include "Manager/CAchievementManager.h"

#include "Table/CTableManager.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"

// Turns the share of a category's achievements that are done into the highest tier, 0 to 4, whose
// threshold in the category's table row it reaches, or -1 when it reaches none.
int CAchievementManager::GetEmblemTier(int category) const {
    constexpr int kEmblemRowBase = 4000;
    if (category < 0 || category >= kCategoryCount) return -1;
    const TB_ACHIEVEMENT_EMBLEM* row = CTableManager::FindAchievementEmblem(static_cast<std::uint16_t>(kEmblemRowBase + category));
    if (!row) return -1;
    const EmblemCounts& counts = _Emblem(category);
    const int done = counts.first + counts.second;
    // Nothing done, or no total to divide by: no tier.
    if (done <= 0 || counts.total <= 0) return -1;
    // The share is in ten-thousandths, cut to a whole number: 30 of 40 gives 7500, 1 of 3 gives
    // 3333.
    const int rate = static_cast<int>(static_cast<float>(done) / static_cast<float>(counts.total) * 10000.0f);
    const std::uint16_t thresholds[5] = {row->f3, row->f4, row->f5, row->f6, row->f7};
    for (int tier = 4; tier >= 0; --tier)
        if (thresholds[tier] <= rate) return tier;
    return -1;
}
