#pragma once
// Row of the table "tb_Maze_Select".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_SELECT(F, A) \
    F(1, U16, key)                        \
    F(2, W511, mapImage)                  \
    F(3, W511, cutScene)   /* "0" none */ \
    A(4, 15, U16, portals)                \

// clang-format on

QM_TABLE_ROW(TB_MAZE_SELECT, QM_FIELDS_TB_MAZE_SELECT);
