#pragma once
// Row of the table "tb_Mileage".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MILEAGE(F, A) \
    F(1, U32, key) \
    F(2, U16, f2)  \
    F(3, U16, f3)  \
    F(4, U16, f4)  \

// clang-format on

QM_TABLE_ROW(TB_MILEAGE, QM_FIELDS_TB_MILEAGE);
