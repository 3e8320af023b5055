#pragma once
// Row of the table "tb_Infinite_Tower_Monster".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INFINITE_TOWER_MONSTER(F, A) \
    F(1, U32, key)                \
    A(2, 10, U32, monsterIds)     \
    A(12, 10, U16, monsterCounts) \

// clang-format on

QM_TABLE_ROW(TB_INFINITE_TOWER_MONSTER, QM_FIELDS_TB_INFINITE_TOWER_MONSTER);
