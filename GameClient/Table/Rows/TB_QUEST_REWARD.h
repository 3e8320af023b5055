#pragma once
// Row of the table "tb_Quest_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_QUEST_REWARD(F, A) \
    F(1, U16, key)                                                  \
    A(2, 9, U32, classItemId) /* item per character class 1 to 9 */ \

// clang-format on

QM_TABLE_ROW(TB_QUEST_REWARD, QM_FIELDS_TB_QUEST_REWARD);
