#pragma once
// Row of the table "tb_Echelon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ECHELON(F, A) \
    F(1, U8, key)         \
    F(2, U16, nameTextId) \
    F(3, U16, textId)     \
    F(4, W511, iconName)  \
    F(5, W511, lowLevelIconName) /* shown below the level of the first icon */ \
    F(6, U32, threshold)  \

// clang-format on

QM_TABLE_ROW(TB_ECHELON, QM_FIELDS_TB_ECHELON);
