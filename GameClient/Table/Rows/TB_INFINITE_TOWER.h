#pragma once
// Row of the table "tb_Infinite_Tower".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INFINITE_TOWER(F, A) \
    F(1, U16, key)  \
    F(2, U16, f2)   \
    F(3, W511, f3)  \
    F(4, S16, f4)   \
    F(5, U16, f5)   \
    F(6, U16, f6)   \
    F(7, U16, f7)   \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U32, f10) \
    F(11, U32, f11) \
    F(12, U32, f12) \
    F(13, U32, f13) \
    F(14, U32, f14) \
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
    F(25, U16, f25) \
    F(26, U16, f26) \
    F(27, U16, f27) \
    F(28, U16, f28) \
    F(29, U16, f29) \

// clang-format on

QM_TABLE_ROW(TB_INFINITE_TOWER, QM_FIELDS_TB_INFINITE_TOWER);
