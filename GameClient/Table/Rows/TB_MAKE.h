#pragma once
// Row of the table "tb_Make".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAKE(F, A) \
    F(1, U32, key)  \
    F(2, U32, f2)   \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
    F(5, U32, productItemId) \
    F(6, U32, f6) \
    F(7, U32, f7) \
    A(8, 4, U32, materialItemIds) /* 0 none; material 1 is the default one */ \
    A(12, 4, U16, materialCounts) /* per unit */ \
    F(16, U16, f16) \
    F(17, U32, f17) \
    F(18, U16, f18) \
    F(19, U8, f19)  \
    F(20, U16, f20) \
    F(21, U8, f21)  \

// clang-format on

QM_TABLE_ROW(TB_MAKE, QM_FIELDS_TB_MAKE);
