#pragma once
// Row of the table "tb_Customer_Benefit".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMER_BENEFIT(F, A) \
    F(1, U32, key) \
    F(2, U16, f2)  \
    F(3, U8, f3)   \
    F(4, U16, f4)  \
    F(5, U16, f5)  \
    F(6, U32, f6)  \
    F(7, U32, f7)  \
    F(8, U32, f8)  \
    F(9, U32, f9)  \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMER_BENEFIT, QM_FIELDS_TB_CUSTOMER_BENEFIT);
