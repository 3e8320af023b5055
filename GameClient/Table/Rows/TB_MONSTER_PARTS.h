#pragma once
// Row of the table "tb_Monster_Parts".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_PARTS(F, A) \
    F(1, U32, key) \
    F(2, W511, f2) \
    F(3, W511, f3) \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_PARTS, QM_FIELDS_TB_MONSTER_PARTS);
