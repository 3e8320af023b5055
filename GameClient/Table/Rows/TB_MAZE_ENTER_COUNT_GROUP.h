#pragma once
// Row of the table "tb_Maze_Enter_Count_Group".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_ENTER_COUNT_GROUP(F, A) \
    F(1, U16, key)         \
    A(2, 10, U16, mazeIds) \

// clang-format on

QM_TABLE_ROW(TB_MAZE_ENTER_COUNT_GROUP, QM_FIELDS_TB_MAZE_ENTER_COUNT_GROUP);
