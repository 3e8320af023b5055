#pragma once
// Row of the table "tb_PartyRevise".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PARTYREVISE(F, A) \
    F(1, U32, key)         \
    F(2, U32, reviseGroup) \
    F(3, U8, partySize)    \
    F(4, U32, delayMs)     \

// clang-format on

QM_TABLE_ROW(TB_PARTYREVISE, QM_FIELDS_TB_PARTYREVISE);
