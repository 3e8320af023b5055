#pragma once
// Row of the table "tb_Fragment_Exchange".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_FRAGMENT_EXCHANGE(F, A) \
    F(1, U32, key)                                                     \
    F(2, U32, resultItem)                                              \
    F(3, U32, f3)                                                      \
    F(4, U32, f4)                                                      \
    A(5, 6, U32, materialItems)   /* the six material options: item */ \
    A(11, 6, U32, materialCounts) /* count per result item */          \
    A(17, 6, U32, materialMoney)                                       \

// clang-format on

QM_TABLE_ROW(TB_FRAGMENT_EXCHANGE, QM_FIELDS_TB_FRAGMENT_EXCHANGE);
