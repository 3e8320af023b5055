#pragma once
// Row of the table "tb_Customize_View_Ani".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_VIEW_ANI(F, A) \
    F(1, U8, key)        \
    F(2, U16, f2)        \
    F(3, U16, f3)        \
    F(4, U16, f4)        \
    F(5, U16, f5)        \
    F(6, U16, f6)        \
    A(7, 5, W511, f7_11) \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_VIEW_ANI, QM_FIELDS_TB_CUSTOMIZE_VIEW_ANI);
