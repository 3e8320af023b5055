#pragma once
// Row of the table "tb_Mode_CardMatch_Faction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_CARDMATCH_FACTION(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U8, f3)    \
    F(4, U32, f4)   \
    F(5, U8, f5)    \
    F(6, U8, f6)    \
    F(7, U8, f7)    \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U16, f10) \

// clang-format on

QM_TABLE_ROW(TB_MODE_CARDMATCH_FACTION, QM_FIELDS_TB_MODE_CARDMATCH_FACTION);
