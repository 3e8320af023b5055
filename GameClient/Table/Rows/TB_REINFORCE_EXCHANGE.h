#pragma once
// Row of the table "tb_Reinforce_Exchange".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_REINFORCE_EXCHANGE(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, U32, f3)  \
    F(4, U8, f4)   \
    F(5, U32, f5)  \
    F(6, U8, f6)   \

// clang-format on

QM_TABLE_ROW(TB_REINFORCE_EXCHANGE, QM_FIELDS_TB_REINFORCE_EXCHANGE);
