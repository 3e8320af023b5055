#pragma once
// Row of the table "tb_Faction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_FACTION(F, A) \
    F(1, U32, key)     \
    F(2, U8, factionA) \
    F(3, U8, factionB) \
    F(4, U8, relation) \

// clang-format on

QM_TABLE_ROW(TB_FACTION, QM_FIELDS_TB_FACTION);
