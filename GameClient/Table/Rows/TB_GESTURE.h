#pragma once
// Row of the table "tb_Gesture".
// Named columns: the cool-down in milliseconds and the play kind (1: one
// animation, field 14; any other: start, loop and end, fields 14 to 16).
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_GESTURE(F, A) \
    F(1, U32, key)   \
    F(2, U8, f2)     \
    F(3, U8, f3)     \
    F(4, U8, f4)     \
    F(5, U32, coolTimeMs)    \
    F(6, U16, f6)    \
    F(7, U32, f7)    \
    F(8, W511, f8)   \
    F(9, U8, f9)     \
    F(10, U32, f10)  \
    F(11, U32, f11)  \
    F(12, U32, f12)  \
    F(13, U32, playKind)  \
    F(14, W511, f14) \
    F(15, W511, f15) \
    F(16, W511, f16) \
    F(17, U32, f17)  \
    F(18, U16, f18)  \
    F(19, U16, f19)  \

// clang-format on

QM_TABLE_ROW(TB_GESTURE, QM_FIELDS_TB_GESTURE);
