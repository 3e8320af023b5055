#pragma once
// Row of the table "tb_Dice_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DICE_REWARD(F, A) \
    F(1, U32, key)         \
    F(2, U32, f2)          \
    F(3, U8, listKind)     \
    F(4, U8, f4)           \
    F(5, U16, neededCount) \
    F(6, U32, itemId)      \
    F(7, U16, quantity)    \

// clang-format on

QM_TABLE_ROW(TB_DICE_REWARD, QM_FIELDS_TB_DICE_REWARD);
