#pragma once
// Row of the table "tb_Rank_Change".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_CHANGE(F, A) \
    F(1, U32, key)          \
    F(2, U32, materialItem) \
    F(3, S16, moneyFactor)  \
    F(4, S16, etherFactor)  \

// clang-format on

QM_TABLE_ROW(TB_RANK_CHANGE, QM_FIELDS_TB_RANK_CHANGE);
