#pragma once
// Row of the table "Tb_Drop_Symbol".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DROP_SYMBOL(F, A) \
    F(1, U16, key)   \
    F(2, W255, f2)   \
    F(3, W255, f3)   \
    F(4, W255, f4)   \
    F(5, W255, f5)   \
    F(6, W255, f6)   \
    F(7, W255, f7)   \
    F(8, W255, f8)   \
    F(9, W255, f9)   \
    F(10, W255, f10) \
    F(11, W255, f11) \

// clang-format on

QM_TABLE_ROW(TB_DROP_SYMBOL, QM_FIELDS_TB_DROP_SYMBOL);
