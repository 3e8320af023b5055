#pragma once
// Row of the table "tb_PC_Costume".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PC_COSTUME(F, A) \
    F(1, U32, key)      \
    F(2, U32, category) \
    F(3, U32, itemId)   \

// clang-format on

QM_TABLE_ROW(TB_PC_COSTUME, QM_FIELDS_TB_PC_COSTUME);
