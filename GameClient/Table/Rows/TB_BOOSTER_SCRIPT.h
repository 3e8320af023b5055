#pragma once
// Row of the table "tb_Booster_Script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BOOSTER_SCRIPT(F, A) \
    F(1, U16, key)                                             \
    F(2, W511, markedText) /* marked by the text-id display */ \
    F(3, W511, optionText)                                     \
    F(4, W511, iconName)   /* without extension */             \

// clang-format on

QM_TABLE_ROW(TB_BOOSTER_SCRIPT, QM_FIELDS_TB_BOOSTER_SCRIPT);
