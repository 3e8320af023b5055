#pragma once
// Row of the table "tb_Mode_CardMatch_Rule".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_CARDMATCH_RULE(F, A) \
    F(1, U32, key)  \
    F(2, U16, f2)   \
    F(3, U8, f3)    \
    F(4, U16, f4)   \
    F(5, U16, f5)   \
    F(6, U16, f6)   \
    F(7, U16, f7)   \
    F(8, U16, f8)   \
    F(9, U8, f9)    \
    F(10, U16, f10) \
    F(11, U32, f11) \
    F(12, U32, f12) \
    F(13, U32, f13) \

// clang-format on

QM_TABLE_ROW(TB_MODE_CARDMATCH_RULE, QM_FIELDS_TB_MODE_CARDMATCH_RULE);
