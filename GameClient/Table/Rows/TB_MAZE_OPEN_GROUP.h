#pragma once
// Row of the table "tb_Maze_Open_Group": ten maze ids (0: none) that a
// first clear opens, and the text of the group's notice.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_OPEN_GROUP(F, A) \
    F(1, U16, key)  \
    F(2, U16, f2)   \
    F(3, U16, f3)   \
    F(4, U16, f4)   \
    F(5, U16, f5)   \
    F(6, U16, f6)   \
    F(7, U16, f7)   \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U16, f10) \
    F(11, U16, f11) \
    F(12, U16, textId) \

// clang-format on

QM_TABLE_ROW(TB_MAZE_OPEN_GROUP, QM_FIELDS_TB_MAZE_OPEN_GROUP);
