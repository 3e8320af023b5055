#pragma once
// Row of the table "tb_Cultivation".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CULTIVATION(F, A) \
    F(1, U32, key)   \
    F(2, U32, f2)    \
    F(3, U32, f3)    \
    F(4, U32, f4)    \
    F(5, U32, f5)    \
    F(6, U32, f6)    \
    F(7, U32, f7)    \
    F(8, U32, f8)    \
    F(9, U32, f9)    \
    F(10, U32, f10)  \
    F(11, W511, f11) \
    F(12, W511, f12) \
    F(13, W511, f13) \
    F(14, W511, f14) \
    F(15, W511, f15) \

// clang-format on

QM_TABLE_ROW(TB_CULTIVATION, QM_FIELDS_TB_CULTIVATION);
