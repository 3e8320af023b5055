#pragma once
// Row of the table "tb_Rank_Category_Group".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_CATEGORY_GROUP(F, A) \
    F(1, U8, key)             \
    F(2, U32, nameTextId)     \
    F(3, U8, shown)           \
    F(4, U16, defaultRanking) \

// clang-format on

QM_TABLE_ROW(TB_RANK_CATEGORY_GROUP, QM_FIELDS_TB_RANK_CATEGORY_GROUP);
