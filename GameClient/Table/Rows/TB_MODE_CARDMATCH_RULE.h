#pragma once
// Row of the table "tb_Mode_CardMatch_Rule".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_CARDMATCH_RULE(F, A) \
    F(1, U32, key)           \
    F(2, U16, startScore)    \
    F(3, U8, turnSeconds)    \
    F(4, U16, matchPoints)   \
    F(5, U16, penalty)       \
    F(6, U16, finishPoints)  \
    F(7, U16, streakBonus)   \
    F(8, U16, displayValue1) \
    F(9, U8, displayValue2)  \
    F(10, U16, factionGroup) \
    F(11, U32, winnerItem)   \
    F(12, U32, loserItem)    \
    F(13, U32, f13)          \

// clang-format on

QM_TABLE_ROW(TB_MODE_CARDMATCH_RULE, QM_FIELDS_TB_MODE_CARDMATCH_RULE);
