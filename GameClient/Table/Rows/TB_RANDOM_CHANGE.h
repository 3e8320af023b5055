#pragma once
// Row of the table "tb_Random_Change".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANDOM_CHANGE(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, U32, f3)  \
    F(4, U8, f4)   \
    F(5, U8, f5)   \
    F(6, U8, f6)   \
    F(7, U8, f7)   \
    F(8, U8, f8)   \
    F(9, U16, f9)  \

// clang-format on

QM_TABLE_ROW(TB_RANDOM_CHANGE, QM_FIELDS_TB_RANDOM_CHANGE);
