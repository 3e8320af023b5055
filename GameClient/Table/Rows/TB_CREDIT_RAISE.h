#pragma once
// Row of the table "tb_Credit_Raise".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CREDIT_RAISE(F, A) \
    F(1, U16, key) \
    F(2, U16, f2)  \
    F(3, U8, f3)   \
    F(4, U8, f4)   \
    F(5, U8, f5)   \

// clang-format on

QM_TABLE_ROW(TB_CREDIT_RAISE, QM_FIELDS_TB_CREDIT_RAISE);
