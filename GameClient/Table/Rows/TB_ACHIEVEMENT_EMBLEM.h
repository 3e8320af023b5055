#pragma once
// Row of the table "tb_Achievement_Emblem".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ACHIEVEMENT_EMBLEM(F, A) \
    F(1, U16, key)                               \
    F(2, U8, f2)                                 \
    A(3, 5, U16, thresholds)                     \
    A(8, 5, W511, icons)     /* one per grade */ \

// clang-format on

QM_TABLE_ROW(TB_ACHIEVEMENT_EMBLEM, QM_FIELDS_TB_ACHIEVEMENT_EMBLEM);
