#pragma once
// Row of the table "tb_Rank_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_REWARD(F, A) \
    F(1, U32, key)                                                  \
    F(2, U16, titleTextId)                                          \
    F(3, U32, f3)                                                   \
    F(4, U32, f4)                                                   \
    F(5, U8, isPercentage)                                          \
    F(6, U16, limit)                                                \
    A(7, 2, U32, rewardItems)                                       \
    A(9, 2, U16, rewardQuantities)                                  \
    A(11, 9, U32, classItems)      /* the item of classes 1 to 9 */ \

// clang-format on

QM_TABLE_ROW(TB_RANK_REWARD, QM_FIELDS_TB_RANK_REWARD);

// A reward row's key / 100 is its reward group.
constexpr std::uint32_t kRankRewardGroupDivisor = 100;
// The item of a character class 1 to 9; 0 for any other class.
inline std::uint32_t QmRankRewardClassItem(const TB_RANK_REWARD& row, int characterClass) {
    return characterClass >= 1 && characterClass <= 9 ? row.classItems[characterClass - 1] : 0;
}
