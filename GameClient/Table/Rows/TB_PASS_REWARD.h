#pragma once
// Row of the table "tb_Pass_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PASS_REWARD(F, A) \
    F(1, U32, key) \
    F(2, U32, f2)  \
    F(3, U8, f3)   \
    F(4, U32, f4)  \
    F(5, U32, f5)  \
    F(6, U16, f6)  \
    F(7, U32, f7)  \
    F(8, U16, f8)  \

// clang-format on

QM_TABLE_ROW(TB_PASS_REWARD, QM_FIELDS_TB_PASS_REWARD);
