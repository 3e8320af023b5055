#pragma once
// Row of the table "tb_Quest_Script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_QUEST_SCRIPT(F, A) \
    F(1, U32, key)                                             \
    F(2, W511, markedText) /* marked by the text-id display */ \
    F(3, W511, text2)                                          \
    F(4, W511, text3)                                          \
    F(5, W511, text4)                                          \
    F(6, W511, text5)                                          \

// clang-format on

QM_TABLE_ROW(TB_QUEST_SCRIPT, QM_FIELDS_TB_QUEST_SCRIPT);
