#pragma once
// Row of the table "tb_DS_Point".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DS_POINT(F, A) \
    F(1, U16, key)  \
    F(2, U16, f2)   \
    F(3, U16, f3)   \
    F(4, U8, f4)    \
    F(5, U8, f5)    \
    F(6, U8, f6)    \
    F(7, U8, f7)    \
    F(8, U8, f8)    \
    F(9, U8, f9)    \
    F(10, U16, f10) \
    F(11, U16, f11) \
    F(12, U16, f12) \
    F(13, U16, f13) \
    F(14, U16, f14) \
    F(15, U8, f15)  \
    F(16, U8, f16)  \
    F(17, U8, f17)  \
    F(18, U8, f18)  \
    F(19, U8, f19)  \
    F(20, U32, f20) \
    F(21, U32, f21) \
    F(22, U32, f22) \
    F(23, U32, f23) \
    F(24, U32, f24) \
    F(25, U8, f25)  \
    F(26, U8, f26)  \
    F(27, U8, f27)  \
    F(28, U8, f28)  \
    F(29, U8, f29)  \

// clang-format on

QM_TABLE_ROW(TB_DS_POINT, QM_FIELDS_TB_DS_POINT);
