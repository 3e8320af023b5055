#pragma once
// Row of the table "tb_NPC_Parts".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NPC_PARTS(F, A) \
    F(1, U32, key) \
    F(2, W255, f2) \
    F(3, W255, f3) \

// clang-format on

QM_TABLE_ROW(TB_NPC_PARTS, QM_FIELDS_TB_NPC_PARTS);
