#pragma once
// Row of the table "tb_Mode_District6_Date".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_DISTRICT6_DATE(F, A) \
    F(1, U16, key)   \
    F(2, U8, f2)     \
    F(3, U16, f3)    \
    F(4, U16, f4)    \
    F(5, U32, f5)    \
    F(6, U8, f6)     \
    F(7, U16, f7)    \
    F(8, U16, f8)    \
    F(9, U16, f9)    \
    F(10, U16, f10)  \
    F(11, U16, f11)  \
    F(12, U16, f12)  \
    F(13, U32, f13)  \
    F(14, U32, f14)  \
    F(15, U32, f15)  \
    F(16, U32, f16)  \
    F(17, U32, f17)  \
    F(18, U32, f18)  \
    F(19, W511, f19) \
    F(20, W511, f20) \
    F(21, U32, f21)  \
    F(22, U32, f22)  \
    F(23, U32, f23)  \
    F(24, U32, f24)  \
    F(25, U32, f25)  \
    F(26, U32, f26)  \

// clang-format on

QM_TABLE_ROW(TB_MODE_DISTRICT6_DATE, QM_FIELDS_TB_MODE_DISTRICT6_DATE);
