#pragma once
// Row of the table "tb_Dice_Episode".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DICE_EPISODE(F, A) \
    F(1, U32, key)       \
    F(2, U32, f2)        \
    F(3, U16, f3)        \
    F(4, W511, openDate) \
    F(5, U32, speechId)  \
    F(6, W511, title)    \

// clang-format on

QM_TABLE_ROW(TB_DICE_EPISODE, QM_FIELDS_TB_DICE_EPISODE);
