#pragma once
// Row of the table "tb_Shop".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SHOP(F, A) \
    F(1, U32, key)   \
    F(2, U32, f2)    \
    F(3, U16, f3)    \
    F(4, U16, f4)    \
    F(5, U16, f5)    \
    F(6, U8, f6)     \
    F(7, U32, f7)    \
    F(8, U8, f8)     \
    F(9, U8, f9)     \
    F(10, U8, f10)   \
    F(11, U8, f11)   \
    F(12, U8, f12)   \
    F(13, U8, f13)   \
    F(14, W511, f14) \
    F(15, W511, f15) \
    F(16, U8, f16)   \
    F(17, U16, f17)  \
    F(18, U32, f18)  \
    F(19, U32, f19)  \
    F(20, U32, f20)  \
    F(21, U32, f21)  \
    F(22, U32, f22)  \
    F(23, U8, f23)   \
    F(24, U8, f24)   \
    F(25, U32, f25)  \

// clang-format on

QM_TABLE_ROW(TB_SHOP, QM_FIELDS_TB_SHOP);
