#pragma once
// Row of the table "tb_Daily_Mission".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DAILY_MISSION(F, A) \
    F(1, U32, key)   \
    F(2, U8, f2)     \
    F(3, U32, f3)    \
    F(4, U32, f4)    \
    F(5, U8, f5)     \
    F(6, U8, f6)     \
    F(7, U32, f7)    \
    F(8, U8, f8)     \
    F(9, U32, f9)    \
    F(10, U32, f10)  \
    F(11, U8, f11)   \
    F(12, U32, f12)  \
    F(13, U32, f13)  \
    F(14, U8, f14)   \
    F(15, U8, f15)   \
    F(16, W511, f16) \
    F(17, W511, f17) \
    F(18, U32, f18)  \
    F(19, U32, f19)  \
    F(20, U32, f20)  \
    F(21, U32, f21)  \
    F(22, U8, f22)   \
    F(23, U8, f23)   \
    F(24, U8, f24)   \
    F(25, U8, f25)   \
    F(26, U8, f26)   \
    F(27, U32, f27)  \

// clang-format on

QM_TABLE_ROW(TB_DAILY_MISSION, QM_FIELDS_TB_DAILY_MISSION);
