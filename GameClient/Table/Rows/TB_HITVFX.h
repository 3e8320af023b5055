#pragma once
// Row of the table "tb_HitVFX".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HITVFX(F, A) \
    F(1, U16, key)                                \
    A(2, 4, U16, hitEffects)  /* tb_ResVFX ids */ \
    F(6, U16, f6)                                 \
    F(7, U16, f7)                                 \
    F(8, U16, f8)                                 \
    A(9, 7, W511, soundNames)                     \

// clang-format on

QM_TABLE_ROW(TB_HITVFX, QM_FIELDS_TB_HITVFX);
