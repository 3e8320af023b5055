#pragma once
// Row of the table "tb_Color".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COLOR(F, A) \
    F(1, U32, key)                                                     \
    A(2, 16, U8, channels) /* five groups: RGB, RGBA, RGB, RGB, RGB */ \

// clang-format on

QM_TABLE_ROW(TB_COLOR, QM_FIELDS_TB_COLOR);
