#pragma once
// Row of the table "tb_Mode_CardMatch_Card".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_CARDMATCH_CARD(F, A) \
    F(1, U32, key)        \
    F(2, U8, factionSlot) \
    F(3, W511, iconName)  \

// clang-format on

QM_TABLE_ROW(TB_MODE_CARDMATCH_CARD, QM_FIELDS_TB_MODE_CARDMATCH_CARD);
