#pragma once
// Row of the table "tb_Mode_CardMatch_Faction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_CARDMATCH_FACTION(F, A) \
    F(1, U32, key)          \
    F(2, U8, group)         \
    F(3, U8, slot)          \
    F(4, U32, nameTextId)   \
    A(5, 3, U8, thresholds) \
    A(8, 3, U16, bonuses)   \

// clang-format on

QM_TABLE_ROW(TB_MODE_CARDMATCH_FACTION, QM_FIELDS_TB_MODE_CARDMATCH_FACTION);
