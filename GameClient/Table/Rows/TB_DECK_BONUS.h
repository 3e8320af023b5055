#pragma once
// Row of the table "tb_Deck_Bonus".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DECK_BONUS(F, A) \
    F(1, U16, key) \
    F(2, U8, f2)   \
    F(3, U8, f3)   \
    F(4, U16, f4)  \
    F(5, U8, f5)   \
    F(6, F32, f6)  \

// clang-format on

QM_TABLE_ROW(TB_DECK_BONUS, QM_FIELDS_TB_DECK_BONUS);
