#pragma once
// Row of the table "tb_Unity_Event".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_UNITY_EVENT(F, A) \
    F(1, U16, key)                                              \
    A(2, 15, U16, waves) /* 0 ends the list of defence waves */ \
    F(17, U16, f17)                                             \

// clang-format on

QM_TABLE_ROW(TB_UNITY_EVENT, QM_FIELDS_TB_UNITY_EVENT);
