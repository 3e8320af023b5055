#pragma once
// Row of the table "tb_Maze_Portal".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_PORTAL(F, A) \
    F(1, U16, key)                                                                                   \
    F(2, U8, kind)              /* 3, 4, 5 daily special maze; 7 special maze; 6 opens nothing */    \
    F(3, U16, areaTextId)       /* the district value the dungeon list matches; the location text */ \
    F(4, U16, secondNameTextId) /* the name of mazes of kind 6 and 7 */                              \
    F(5, U16, mazeId)                                                                                \
    F(6, U16, nameTextId)       /* the portal's name */                                              \
    A(7, 12, U16, mazes)        /* four normal, four hard and four third-difficulty maze ids */      \
    F(19, U16, heroMazeId)                                                                           \
    F(20, U16, f20)                                                                                  \
    F(21, U16, f21)                                                                                  \
    F(22, U16, f22)                                                                                  \
    F(23, U16, f23)                                                                                  \
    F(24, U16, f24)                                                                                  \
    F(25, U16, f25)                                                                                  \
    F(26, U16, f26)                                                                                  \
    F(27, U16, f27)                                                                                  \
    F(28, W511, bannerName)     /* "0" none */                                                       \
    F(29, U16, f29)                                                                                  \
    F(30, S32, posX)                                                                                 \
    F(31, S32, posY)                                                                                 \

// clang-format on

QM_TABLE_ROW(TB_MAZE_PORTAL, QM_FIELDS_TB_MAZE_PORTAL);
