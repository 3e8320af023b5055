#pragma once
// Row of the table "tb_Warlord_GUI".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_WARLORD_GUI(F, A) \
    F(1, U16, key) \
    F(2, U16, f2)  \
    F(3, U32, f3)  \

// clang-format on

QM_TABLE_ROW(TB_WARLORD_GUI, QM_FIELDS_TB_WARLORD_GUI);
