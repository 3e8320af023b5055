#pragma once
// Row of the table "tb_Mileage".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MILEAGE(F, A) \
    F(1, U32, key)                                                                 \
    A(2, 3, U16, amount) /* the three mileage amounts a product gives, 0 none */   \

// clang-format on

QM_TABLE_ROW(TB_MILEAGE, QM_FIELDS_TB_MILEAGE);
