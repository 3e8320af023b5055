#pragma once
// Row of the table "tb_Booster".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BOOSTER(F, A) \
    F(1, U16, key)  \
    F(2, U16, f2)   \
    F(3, U8, f3)    \
    F(4, U8, f4)    \
    F(5, U8, f5)    \
    F(6, U8, f6)    \
    F(7, U8, f7)    \
    F(8, U8, f8)    \
    F(9, U8, f9)    \
    F(10, U8, f10)  \
    F(11, U8, f11)  \
    F(12, U8, f12)  \
    F(13, U8, f13)  \
    F(14, U8, f14)  \
    F(15, U8, f15)  \
    F(16, U8, f16)  \
    F(17, U8, f17)  \
    F(18, U8, f18)  \
    F(19, F32, f19) \
    F(20, F32, f20) \
    F(21, F32, f21) \
    F(22, F32, f22) \
    F(23, F32, f23) \
    F(24, F32, f24) \
    F(25, F32, f25) \
    F(26, F32, f26) \
    F(27, U16, f27) \
    F(28, U16, f28) \
    F(29, U16, f29) \
    F(30, U16, f30) \
    F(31, U16, f31) \
    F(32, U16, f32) \
    F(33, U16, f33) \
    F(34, U16, f34) \
    F(35, U16, f35) \
    F(36, U8, f36)  \
    F(37, U32, f37) \

// clang-format on

QM_TABLE_ROW(TB_BOOSTER, QM_FIELDS_TB_BOOSTER);
