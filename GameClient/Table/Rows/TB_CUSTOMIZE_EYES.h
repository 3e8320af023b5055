#pragma once
// Row of the table "tb_Customize_Eyes".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_EYES(F, A) \
    F(1, U8, key)           \
    F(2, U32, f2)           \
    F(3, U32, f3)           \
    F(4, U32, f4)           \
    F(5, U32, f5)           \
    F(6, U32, f6)           \
    F(7, U32, f7)           \
    F(8, U32, f8)           \
    F(9, U32, f9)           \
    F(10, U32, f10)         \
    F(11, U32, f11)         \
    A(12, 10, W511, f12_21) \
    F(22, U32, f22)         \
    F(23, U32, f23)         \
    F(24, U32, f24)         \
    F(25, U32, f25)         \
    F(26, U32, f26)         \
    F(27, U32, f27)         \
    F(28, U32, f28)         \
    F(29, U32, f29)         \
    F(30, U32, f30)         \
    F(31, U32, f31)         \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_EYES, QM_FIELDS_TB_CUSTOMIZE_EYES);
