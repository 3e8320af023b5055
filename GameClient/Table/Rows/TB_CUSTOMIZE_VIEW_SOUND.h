#pragma once
// Row of the table "tb_Customize_View_Sound".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_VIEW_SOUND(F, A) \
    F(1, U8, key)                               \
    A(2, 5, U16, nameTexts)   /* voice names */ \
    A(7, 5, W511, eventNames)                   \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_VIEW_SOUND, QM_FIELDS_TB_CUSTOMIZE_VIEW_SOUND);
