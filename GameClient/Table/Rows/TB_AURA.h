#pragma once
// Row of the table "tb_Aura".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AURA(F, A) \
    F(1, U16, key) \
    F(2, U8, f2)   \
    F(3, U32, f3)  \
    F(4, U8, f4)   \
    F(5, U32, f5)  \
    F(6, U32, f6)  \
    F(7, U16, f7)  \
    F(8, U16, f8)  \
    F(9, U16, f9)  \

// clang-format on

QM_TABLE_ROW(TB_AURA, QM_FIELDS_TB_AURA);
