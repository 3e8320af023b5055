#pragma once
// Row of the table "tb_Customize_Skin".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_SKIN(F, A) \
    F(1, U8, key)                                           \
    F(2, U32, f2)                                           \
    F(3, U32, f3)                                           \
    F(4, U32, f4)                                           \
    F(5, U32, f5)                                           \
    F(6, U32, f6)                                           \
    F(7, U32, f7)                                           \
    F(8, U32, f8)                                           \
    F(9, U32, f9)                                           \
    F(10, U32, f10)                                         \
    F(11, U32, f11)                                         \
    A(12, 10, W511, images)                                 \
    A(22, 10, U32, lookIds) /* eye ids (skin colour ids) */ \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_SKIN, QM_FIELDS_TB_CUSTOMIZE_SKIN);
