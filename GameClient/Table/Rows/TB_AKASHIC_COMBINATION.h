#pragma once
// Row of the table "tb_Akashic_Combination".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_COMBINATION(F, A) \
    F(1, U8, key) \
    F(2, U16, f2) \
    F(3, U16, f3) \
    F(4, U32, f4) \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_COMBINATION, QM_FIELDS_TB_AKASHIC_COMBINATION);
