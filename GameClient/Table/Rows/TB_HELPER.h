#pragma once
// Row of the table "tb_Helper".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HELPER(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, U16, f3)  \
    F(4, W511, f4) \
    F(5, W511, f5) \

// clang-format on

QM_TABLE_ROW(TB_HELPER, QM_FIELDS_TB_HELPER);
