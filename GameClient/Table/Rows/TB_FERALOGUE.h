#pragma once
// Row of the table "tb_feralogue".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_FERALOGUE(F, A) \
    F(1, U16, key)         \
    F(2, U16, f2)          \
    F(3, U16, f3)          \
    F(4, U16, f4)          \
    F(5, U16, f5)          \
    F(6, U16, f6)          \
    F(7, U16, f7)          \
    F(8, U16, f8)          \
    F(9, U16, f9)          \
    F(10, U32, f10)        \
    F(11, U32, f11)        \
    F(12, U32, f12)        \
    F(13, U32, f13)        \
    F(14, U32, f14)        \
    F(15, U16, f15)        \
    F(16, U16, f16)        \
    F(17, U16, f17)        \
    F(18, U16, f18)        \
    F(19, U16, f19)        \
    A(20, 5, W511, f20_24) \
    F(25, U16, f25)        \
    F(26, U16, f26)        \
    F(27, U16, f27)        \
    F(28, U16, f28)        \
    F(29, U16, f29)        \
    F(30, U8, f30)         \
    F(31, U8, f31)         \
    F(32, U32, f32)        \
    F(33, U32, f33)        \
    F(34, U8, f34)         \
    F(35, U8, f35)         \
    F(36, U32, f36)        \
    F(37, U32, f37)        \
    F(38, U32, f38)        \
    F(39, U32, f39)        \
    F(40, U32, f40)        \
    F(41, U32, f41)        \
    F(42, U16, f42)        \

// clang-format on

QM_TABLE_ROW(TB_FERALOGUE, QM_FIELDS_TB_FERALOGUE);
