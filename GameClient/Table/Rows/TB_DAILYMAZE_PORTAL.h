#pragma once
// Row of the table "tb_DailyMaze_Portal".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DAILYMAZE_PORTAL(F, A) \
    F(1, U16, key)                                                                                                       \
    F(2, U8, kind)            /* the special-maze mode is this kind minus 3 */                                           \
    F(3, U16, f3)                                                                                                        \
    F(4, U16, f4)                                                                                                        \
    F(5, U16, f5)                                                                                                        \
    F(6, U16, nameTextId)                                                                                                \
    A(7, 42, U16, dayEntries) /* Monday to Sunday, six each: element, element name text, base maze, three level mazes */ \
    A(49, 4, W511, images)    /* "0" none */                                                                             \

// clang-format on

QM_TABLE_ROW(TB_DAILYMAZE_PORTAL, QM_FIELDS_TB_DAILYMAZE_PORTAL);
