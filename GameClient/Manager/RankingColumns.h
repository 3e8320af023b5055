#pragma once
// The fields of the ranking tables by role: tb_Rank_Info (one row per
// ranking), the two reward tables, tb_Rank_Reward and
// tb_Rank_Reward_Totalpoint (key / 100 is the reward group), the category
// groups and the tiers. Every reader of these roles goes through here.
#include <cstdint>

#include "Table/Rows/TB_RANK_CATEGORY_GROUP.h"
#include "Table/Rows/TB_RANK_INFO.h"
#include "Table/Rows/TB_RANK_REWARD.h"
#include "Table/Rows/TB_RANK_REWARD_TOTALPOINT.h"
#include "Table/Rows/TB_RANK_TIER.h"

namespace RankingColumns {

constexpr std::uint32_t kRewardGroupDivisor = 100;

// tb_Rank_Info.
inline std::uint32_t NameText(const TB_RANK_INFO& r) { return r.nameTextId; }
inline std::uint8_t MainCategory(const TB_RANK_INFO& r) { return r.mainCategory; }
inline std::uint8_t TotalType(const TB_RANK_INFO& r) { return r.totalType; }
inline bool ClassFilter(const TB_RANK_INFO& r) { return r.classFilter != 0; }
inline std::uint32_t ListCapacity(const TB_RANK_INFO& r) { return r.listCapacity; }
inline std::uint8_t RewardMode(const TB_RANK_INFO& r) { return r.rewardMode; }
inline std::uint32_t RewardGroup(const TB_RANK_INFO& r) { return r.rewardGroup; }
inline const std::wstring& Image(const TB_RANK_INFO& r) { return r.image; }

// The reward rows: the percentage flag (field 5) and the limit (field 6).
inline bool IsPercentage(const TB_RANK_REWARD& r) { return r.isPercentage != 0; }
inline std::uint16_t Limit(const TB_RANK_REWARD& r) { return r.limit; }
inline bool IsPercentage(const TB_RANK_REWARD_TOTALPOINT& r) { return r.isPercentage != 0; }
inline std::uint16_t Limit(const TB_RANK_REWARD_TOTALPOINT& r) { return r.limit; }
inline std::uint32_t TitleText(const TB_RANK_REWARD& r) { return r.titleTextId; }
inline std::uint32_t TitleText(const TB_RANK_REWARD_TOTALPOINT& r) { return r.titleTextId; }
inline std::uint32_t Points(const TB_RANK_REWARD_TOTALPOINT& r) { return r.points; }
inline std::uint32_t Item0(const TB_RANK_REWARD& r) { return r.rewardItems[0]; }
inline std::uint32_t Item1(const TB_RANK_REWARD& r) { return r.rewardItems[1]; }
inline std::uint16_t Quantity0(const TB_RANK_REWARD& r) { return r.rewardQuantities[0]; }
inline std::uint16_t Quantity1(const TB_RANK_REWARD& r) { return r.rewardQuantities[1]; }
// The item of a class 1..9; 0 outside.
inline std::uint32_t ClassItem(const TB_RANK_REWARD& r, int characterClass) {
    const std::uint32_t items[9] = {r.classItems[0], r.classItems[1], r.classItems[2], r.classItems[3], r.classItems[4], r.classItems[5], r.classItems[6], r.classItems[7], r.classItems[8]};
    return characterClass >= 1 && characterClass <= 9 ? items[characterClass - 1] : 0;
}

// tb_Rank_Category_Group.
inline std::uint32_t NameText(const TB_RANK_CATEGORY_GROUP& r) { return r.nameTextId; }
inline bool Shown(const TB_RANK_CATEGORY_GROUP& r) { return r.shown != 0; }
inline std::uint16_t DefaultRanking(const TB_RANK_CATEGORY_GROUP& r) { return r.defaultRanking; }

// tb_Rank_Tier.
inline std::uint8_t TierIcon(const TB_RANK_TIER& r) { return r.icon; }
inline std::uint32_t TierTitle(const TB_RANK_TIER& r) { return r.titleTextId; }
inline std::uint32_t TierDescription(const TB_RANK_TIER& r) { return r.descriptionTextId; }

}  // namespace RankingColumns
