#pragma once
// Row of the table "tb_Achievement_Emblem".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ACHIEVEMENT_EMBLEM(F, A) \
    F(1, U16, key)       \
    F(2, U8, f2)         \
    F(3, U16, f3)        \
    F(4, U16, f4)        \
    F(5, U16, f5)        \
    F(6, U16, f6)        \
    F(7, U16, f7)        \
    A(8, 5, W511, f8_12) \

// clang-format on

QM_TABLE_ROW(TB_ACHIEVEMENT_EMBLEM, QM_FIELDS_TB_ACHIEVEMENT_EMBLEM);
