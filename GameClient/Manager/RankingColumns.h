#pragma once
// The fields of the ranking tables by role: tb_Rank_Info (one row per
// ranking type) and the two reward tables, tb_Rank_Reward and
// tb_Rank_Reward_Totalpoint (key / 100 is the reward group). Every reader of
// these roles goes through here.
#include <cstdint>

#include "Table/Rows/TB_RANK_INFO.h"
#include "Table/Rows/TB_RANK_REWARD.h"
#include "Table/Rows/TB_RANK_REWARD_TOTALPOINT.h"

namespace RankingColumns {

constexpr std::uint32_t kRewardGroupDivisor = 100;

// tb_Rank_Info: the reward key (field 2) and the list capacity (field 6).
inline std::uint32_t RewardKey(const TB_RANK_INFO& r) { return r.f2; }
inline std::uint32_t ListCapacity(const TB_RANK_INFO& r) { return r.f6; }

// The reward rows: the percentage flag (field 5) and the limit (field 6).
inline bool IsPercentage(const TB_RANK_REWARD& r) { return r.f5 != 0; }
inline std::uint16_t Limit(const TB_RANK_REWARD& r) { return r.f6; }
inline bool IsPercentage(const TB_RANK_REWARD_TOTALPOINT& r) { return r.f5 != 0; }
inline std::uint16_t Limit(const TB_RANK_REWARD_TOTALPOINT& r) { return r.f6; }

}  // namespace RankingColumns
