#pragma once
// Row of the table "tb_Akashic_Combination".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_COMBINATION(F, A) \
    F(1, U8, key) \
    F(2, U16, boostMax) /* the gauge a combine fills */ \
    F(3, U16, boostMaxPercent) /* the bonus percent at a full gauge */ \
    F(4, U32, price) \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_COMBINATION, QM_FIELDS_TB_AKASHIC_COMBINATION);
