#pragma once
// Row of the table "tb_Event_Condition".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_EVENT_CONDITION(F, A) \
    F(1, U32, key) \
    F(2, U16, f2)  \
    F(3, U8, f3)   \
    F(4, U8, f4)   \
    F(5, U32, f5)  \
    F(6, U32, f6)  \

// clang-format on

QM_TABLE_ROW(TB_EVENT_CONDITION, QM_FIELDS_TB_EVENT_CONDITION);
