#pragma once
// Row of the table "tb_Quest_Season".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_QUEST_SEASON(F, A) \
    F(1, U32, key)                               \
    F(2, U32, titleTextId) /* tb_Quest_Script */ \
    A(3, 9, U32, chapters)                       \

// clang-format on

QM_TABLE_ROW(TB_QUEST_SEASON, QM_FIELDS_TB_QUEST_SEASON);
