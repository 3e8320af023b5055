#pragma once
// Row of the table "tb_Disassemble".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DISASSEMBLE(F, A) \
    F(1, U32, key) \

// clang-format on

QM_TABLE_ROW(TB_DISASSEMBLE, QM_FIELDS_TB_DISASSEMBLE);
