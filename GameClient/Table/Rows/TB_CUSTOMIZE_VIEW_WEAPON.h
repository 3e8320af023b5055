#pragma once
// Row of the table "tb_Customize_View_Weapon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_VIEW_WEAPON(F, A) \
    F(1, U8, key)         \
    A(2, 5, U32, itemIds) \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_VIEW_WEAPON, QM_FIELDS_TB_CUSTOMIZE_VIEW_WEAPON);
