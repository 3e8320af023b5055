#pragma once
// Row of the table "tb_Divergence".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DIVERGENCE(F, A) \
    F(1, U32, key)   \
    F(2, U32, f2)    \
    F(3, U32, f3)    \
    F(4, U8, f4)     \
    F(5, U8, f5)     \
    F(6, U32, f6)    \
    F(7, U8, f7)     \
    F(8, U8, f8)     \
    F(9, U8, f9)     \
    F(10, U16, f10)  \
    F(11, U8, f11)   \
    F(12, W255, f12) \
    F(13, U8, f13)   \
    F(14, U32, f14)  \
    F(15, F32, f15)  \

// clang-format on

QM_TABLE_ROW(TB_DIVERGENCE, QM_FIELDS_TB_DIVERGENCE);
