#pragma once
// Row of the table "tb_Hidden_Event".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HIDDEN_EVENT(F, A) \
    F(1, U16, key)  \
    F(2, U32, f2)   \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
    F(5, U32, f5)   \
    F(6, U32, f6)   \
    F(7, U16, f7)   \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U16, f10) \
    F(11, U16, f11) \
    F(12, U32, f12) \
    F(13, U8, f13)  \

// clang-format on

QM_TABLE_ROW(TB_HIDDEN_EVENT, QM_FIELDS_TB_HIDDEN_EVENT);
