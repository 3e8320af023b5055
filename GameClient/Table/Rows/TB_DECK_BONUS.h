#pragma once
// Row of the table "tb_Deck_Bonus".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DECK_BONUS(F, A) \
    F(1, U16, key)                                               \
    F(2, U8, slot)          /* the bonus slot (group), 0 to 2 */ \
    F(3, U8, bonusKind)     /* 1 cool-down, 2 cost */            \
    F(4, U16, textId)                                            \
    F(5, U8, requiredLevel)                                      \
    F(6, F32, rate)         /* a fraction */                     \

// clang-format on

QM_TABLE_ROW(TB_DECK_BONUS, QM_FIELDS_TB_DECK_BONUS);
