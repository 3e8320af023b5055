#pragma once
// Row of the table "tb_SpecialMaze_Open".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SPECIALMAZE_OPEN(F, A) \
    F(1, U16, key)         \
    A(2, 10, U16, mazeIds) \
    F(12, U8, f12)         \
    F(13, U8, f13)         \
    F(14, U8, f14)         \
    F(15, U8, f15)         \
    F(16, U8, f16)         \
    F(17, U8, f17)         \
    F(18, U8, f18)         \
    F(19, U8, f19)         \
    F(20, U8, f20)         \
    F(21, U8, f21)         \

// clang-format on

QM_TABLE_ROW(TB_SPECIALMAZE_OPEN, QM_FIELDS_TB_SPECIALMAZE_OPEN);
