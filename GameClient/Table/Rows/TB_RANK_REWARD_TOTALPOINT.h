#pragma once
// Row of the table "tb_Rank_Reward_Totalpoint".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_REWARD_TOTALPOINT(F, A) \
    F(1, U16, key)         \
    F(2, U8, f2)           \
    F(3, U8, f3)           \
    F(4, U32, titleTextId) \
    F(5, U8, isPercentage) \
    F(6, U16, limit)       \
    F(7, U32, points)      \

// clang-format on

QM_TABLE_ROW(TB_RANK_REWARD_TOTALPOINT, QM_FIELDS_TB_RANK_REWARD_TOTALPOINT);
