#pragma once
// Row of the table "tb_Maze_OpenControl".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZE_OPENCONTROL(F, A) \
    F(1, U32, key)                        \
    F(2, U8, weekday)                     \
    F(3, U16, startTime)       /* hhmm */ \
    F(4, U16, durationMinutes)            \
    F(5, U16, textId)                     \
    F(6, W511, f6)                        \

// clang-format on

QM_TABLE_ROW(TB_MAZE_OPENCONTROL, QM_FIELDS_TB_MAZE_OPENCONTROL);
