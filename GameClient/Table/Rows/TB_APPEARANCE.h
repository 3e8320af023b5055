#pragma once
// Row of the table "tb_Appearance".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_APPEARANCE(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, U8, f3)   \
    F(4, U16, f4)  \
    F(5, U16, f5)  \
    F(6, W511, f6) \
    F(7, U8, f7)   \

// clang-format on

QM_TABLE_ROW(TB_APPEARANCE, QM_FIELDS_TB_APPEARANCE);
