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
inline std::uint32_t NameText(const TB_RANK_INFO& r) { return r.f2; }
inline std::uint8_t MainCategory(const TB_RANK_INFO& r) { return r.f3; }
inline std::uint8_t TotalType(const TB_RANK_INFO& r) { return r.f4; }
inline bool ClassFilter(const TB_RANK_INFO& r) { return r.f5 != 0; }
inline std::uint32_t ListCapacity(const TB_RANK_INFO& r) { return r.f6; }
inline std::uint8_t RewardMode(const TB_RANK_INFO& r) { return r.f7; }
inline std::uint32_t RewardGroup(const TB_RANK_INFO& r) { return r.f8; }
inline const std::wstring& Image(const TB_RANK_INFO& r) { return r.f10; }

// The reward rows: the percentage flag (field 5) and the limit (field 6).
inline bool IsPercentage(const TB_RANK_REWARD& r) { return r.f5 != 0; }
inline std::uint16_t Limit(const TB_RANK_REWARD& r) { return r.f6; }
inline bool IsPercentage(const TB_RANK_REWARD_TOTALPOINT& r) { return r.f5 != 0; }
inline std::uint16_t Limit(const TB_RANK_REWARD_TOTALPOINT& r) { return r.f6; }
inline std::uint32_t TitleText(const TB_RANK_REWARD& r) { return r.f2; }
inline std::uint32_t TitleText(const TB_RANK_REWARD_TOTALPOINT& r) { return r.f4; }
inline std::uint32_t Points(const TB_RANK_REWARD_TOTALPOINT& r) { return r.f7; }
inline std::uint32_t Item0(const TB_RANK_REWARD& r) { return r.f7; }
inline std::uint32_t Item1(const TB_RANK_REWARD& r) { return r.f8; }
inline std::uint16_t Quantity0(const TB_RANK_REWARD& r) { return r.f9; }
inline std::uint16_t Quantity1(const TB_RANK_REWARD& r) { return r.f10; }
// The item of a class 1..9; 0 outside.
inline std::uint32_t ClassItem(const TB_RANK_REWARD& r, int characterClass) {
    const std::uint32_t items[9] = {r.f11, r.f12, r.f13, r.f14, r.f15, r.f16, r.f17, r.f18, r.f19};
    return characterClass >= 1 && characterClass <= 9 ? items[characterClass - 1] : 0;
}

// tb_Rank_Category_Group.
inline std::uint32_t NameText(const TB_RANK_CATEGORY_GROUP& r) { return r.f2; }
inline bool Shown(const TB_RANK_CATEGORY_GROUP& r) { return r.f3 != 0; }
inline std::uint16_t DefaultRanking(const TB_RANK_CATEGORY_GROUP& r) { return r.f4; }

// tb_Rank_Tier.
inline std::uint8_t TierIcon(const TB_RANK_TIER& r) { return r.f2; }
inline std::uint32_t TierTitle(const TB_RANK_TIER& r) { return r.f5; }
inline std::uint32_t TierDescription(const TB_RANK_TIER& r) { return r.f6; }

}  // namespace RankingColumns
