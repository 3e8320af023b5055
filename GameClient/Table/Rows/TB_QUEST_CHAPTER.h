#pragma once
// Row of the table "tb_Quest_Chapter".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_QUEST_CHAPTER(F, A) \
    F(1, U32, key)                                \
    F(2, U32, titleTextId)  /* tb_Quest_Script */ \
    F(3, U32, seasonId)                           \
    A(4, 15, U32, episodes)                       \

// clang-format on

QM_TABLE_ROW(TB_QUEST_CHAPTER, QM_FIELDS_TB_QUEST_CHAPTER);
