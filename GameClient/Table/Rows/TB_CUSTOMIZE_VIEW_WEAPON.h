#pragma once
// Row of the table "tb_Customize_View_Weapon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_VIEW_WEAPON(F, A) \
    F(1, U8, key) \
    F(2, U32, f2) \
    F(3, U32, f3) \
    F(4, U32, f4) \
    F(5, U32, f5) \
    F(6, U32, f6) \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_VIEW_WEAPON, QM_FIELDS_TB_CUSTOMIZE_VIEW_WEAPON);
