#pragma once
// Row of the table "tb_Helper_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HELPER_REWARD(F, A) \
    F(1, U8, key)         \
    F(2, U8, f2)          \
    F(3, U16, f3)         \
    A(4, 3, U32, itemIds) \
    F(7, U8, f7)          \
    F(8, U8, f8)          \
    F(9, U8, f9)          \

// clang-format on

QM_TABLE_ROW(TB_HELPER_REWARD, QM_FIELDS_TB_HELPER_REWARD);
