#pragma once
// Row of the table "tb_Soul_Guage".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SOUL_GUAGE(F, A) \
    F(1, U8, key) \
    F(2, U16, f2) \
    F(3, U8, f3)  \
    F(4, U32, f4) \
    F(5, U8, f5)  \
    F(6, U8, f6)  \
    F(7, U16, f7) \
    F(8, U16, f8) \

// clang-format on

QM_TABLE_ROW(TB_SOUL_GUAGE, QM_FIELDS_TB_SOUL_GUAGE);
