#pragma once
// Row of the table "tb_Dye".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DYE(F, A) \
    F(1, U16, key) \
    F(2, W511, f2) \
    F(3, W511, f3) \
    F(4, U8, f4)   \
    F(5, U8, f5)   \
    F(6, U8, f6)   \
    F(7, U8, f7)   \
    F(8, W511, f8) \

// clang-format on

QM_TABLE_ROW(TB_DYE, QM_FIELDS_TB_DYE);
