#pragma once
// Row of the table "tb_Rank_Tier".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_TIER(F, A) \
    F(1, U16, key)               \
    F(2, U8, icon)               \
    F(3, U32, low)               \
    F(4, U32, high)              \
    F(5, U32, titleTextId)       \
    F(6, U32, descriptionTextId) \

// clang-format on

QM_TABLE_ROW(TB_RANK_TIER, QM_FIELDS_TB_RANK_TIER);
