#pragma once
// Row of the table "tb_HitVFX".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HITVFX(F, A) \
    F(1, U16, key)   \
    F(2, U16, f2)    \
    F(3, U16, f3)    \
    F(4, U16, f4)    \
    F(5, U16, f5)    \
    F(6, U16, f6)    \
    F(7, U16, f7)    \
    F(8, U16, f8)    \
    F(9, W511, f9)   \
    F(10, W511, f10) \
    F(11, W511, f11) \
    F(12, W511, f12) \
    F(13, W511, f13) \
    F(14, W511, f14) \
    F(15, W511, f15) \

// clang-format on

QM_TABLE_ROW(TB_HITVFX, QM_FIELDS_TB_HITVFX);
