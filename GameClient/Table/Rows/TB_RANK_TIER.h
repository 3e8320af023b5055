#pragma once
// Row of the table "tb_Rank_Tier".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_TIER(F, A) \
    F(1, U16, key) \
    F(2, U8, f2)   \
    F(3, U32, f3)  \
    F(4, U32, f4)  \
    F(5, U32, f5)  \
    F(6, U32, f6)  \

// clang-format on

QM_TABLE_ROW(TB_RANK_TIER, QM_FIELDS_TB_RANK_TIER);
