#pragma once
// Row of the table "tb_Combo_Buff".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COMBO_BUFF(F, A) \
    F(1, U16, key)                                  \
    F(2, U8, grade)         /* the grade to show */ \
    F(3, U8, effectEnabled)                         \
    F(4, U16, f4)                                   \
    F(5, U8, f5)                                    \
    F(6, U16, f6)                                   \
    F(7, U16, f7)                                   \
    F(8, U16, f8)                                   \
    F(9, U16, f9)                                   \
    F(10, U16, f10)                                 \
    F(11, U16, f11)                                 \
    F(12, U16, f12)                                 \
    F(13, U16, f13)                                 \
    F(14, U16, f14)                                 \
    F(15, U16, f15)                                 \
    F(16, U16, f16)                                 \
    F(17, U16, f17)                                 \
    F(18, U16, f18)                                 \
    F(19, U16, f19)                                 \
    F(20, U16, f20)                                 \
    F(21, U16, f21)                                 \

// clang-format on

QM_TABLE_ROW(TB_COMBO_BUFF, QM_FIELDS_TB_COMBO_BUFF);
