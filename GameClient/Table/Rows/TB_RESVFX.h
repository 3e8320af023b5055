#pragma once
// Row of the table "tb_ResVFX".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RESVFX(F, A) \
    F(1, U16, key)  \
    F(2, W511, f2)  \
    F(3, U8, f3)    \
    F(4, W511, f4)  \
    F(5, U8, f5)    \
    F(6, W511, f6)  \
    F(7, U8, f7)    \
    F(8, U8, f8)    \
    F(9, S16, f9)   \
    F(10, S16, f10) \
    F(11, S16, f11) \
    F(12, U8, f12)  \
    F(13, U8, f13)  \

// clang-format on

QM_TABLE_ROW(TB_RESVFX, QM_FIELDS_TB_RESVFX);
