#pragma once
// Row of the table "tb_Event_Condition".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_EVENT_CONDITION(F, A) \
    F(1, U32, key)                                                                          \
    F(2, U16, scriptTextId)                                                                 \
    F(3, U8, textMode)      /* 4 the values go into the text, 5 the script's second text */ \
    F(4, U8, kind)          /* 1 monsters, 8 and 9 counts, 10 items */                      \
    F(5, U32, target)                                                                       \
    F(6, U32, count)                                                                        \

// clang-format on

QM_TABLE_ROW(TB_EVENT_CONDITION, QM_FIELDS_TB_EVENT_CONDITION);
