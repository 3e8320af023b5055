#pragma once
// Row of the table "tb_PVP_Revise_NI".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PVP_REVISE_NI(F, A) \
    F(1, U16, key)                                                                \
    F(2, S32, f2)                                                                 \
    F(3, S32, f3)                                                                 \
    F(4, S16, f4)                                                                 \
    F(5, S16, f5)                                                                 \
    F(6, S16, f6)                                                                 \
    F(7, S16, f7)                                                                 \
    F(8, S16, f8)                                                                 \
    F(9, S16, f9)                                                                 \
    F(10, S32, f10)                                                               \
    F(11, S16, statValue) /* the stat the own player takes in the versus world */ \
    F(12, S16, f12)                                                               \

// clang-format on

QM_TABLE_ROW(TB_PVP_REVISE_NI, QM_FIELDS_TB_PVP_REVISE_NI);
