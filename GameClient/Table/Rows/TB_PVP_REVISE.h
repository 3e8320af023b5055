#pragma once
// Row of the table "tb_PVP_Revise".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PVP_REVISE(F, A) \
    F(1, U16, key)             \
    F(2, S16, f2)              \
    F(3, S16, f3)              \
    F(4, S16, coolTimePercent) \
    F(5, S16, f5)              \
    F(6, S16, f6)              \
    F(7, S16, costPercent)     \
    F(8, S16, f8)              \
    F(9, S16, f9)              \
    F(10, S16, f10)            \

// clang-format on

QM_TABLE_ROW(TB_PVP_REVISE, QM_FIELDS_TB_PVP_REVISE);
