#pragma once
// Row of the table "tb_Maze_Open_Group": ten maze ids (0: none) that a
// first clear opens, and the text of the group's notice.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_OPEN_GROUP(F, A) \
    F(1, U16, key)         \
    A(2, 10, U16, mazeIds) \
    F(12, U16, textId)     \

// clang-format on

QM_TABLE_ROW(TB_MAZE_OPEN_GROUP, QM_FIELDS_TB_MAZE_OPEN_GROUP);
