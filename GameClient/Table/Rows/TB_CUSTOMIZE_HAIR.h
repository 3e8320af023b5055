#pragma once
// Row of the table "tb_Customize_Hair".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_HAIR(F, A) \
    F(1, U8, key)           \
    A(2, 10, U32, parts)    \
    A(12, 10, U32, styles)  \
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
    A(32, 10, W511, images) \
    A(42, 10, U32, colours) \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_HAIR, QM_FIELDS_TB_CUSTOMIZE_HAIR);
