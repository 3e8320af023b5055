#pragma once
// Row of the table "tb_CashShop".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CASHSHOP(F, A) \
    F(1, U32, key)   \
    F(2, U16, f2)    \
    F(3, U16, f3)    \
    F(4, U8, f4)     \
    F(5, U32, f5)    \
    F(6, U8, f6)     \
    F(7, U8, f7)     \
    F(8, U8, f8)     \
    F(9, U32, f9)    \
    F(10, U8, f10)   \
    F(11, W511, f11) \
    F(12, W511, f12) \
    F(13, U8, f13)   \
    F(14, U16, f14)  \
    F(15, U8, f15)   \
    F(16, U16, f16)  \
    F(17, U16, f17)  \
    F(18, U8, f18)   \
    F(19, U8, f19)   \
    F(20, W511, f20) \
    F(21, U16, f21)  \

// clang-format on

QM_TABLE_ROW(TB_CASHSHOP, QM_FIELDS_TB_CASHSHOP);
