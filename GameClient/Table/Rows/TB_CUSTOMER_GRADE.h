#pragma once
// Row of the table "tb_Customer_Grade".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMER_GRADE(F, A) \
    F(1, U16, key)                                                \
    F(2, U16, maxProgress)                                        \
    F(3, U8, requirement)  /* the counter the next grade needs */ \
    F(4, U16, f4)                                                 \
    F(5, U8, f5)                                                  \
    F(6, U32, giftPackage)                                        \
    F(7, U8, f7)                                                  \
    A(8, 6, U32, benefits) /* tb_Customer_Benefit ids */          \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMER_GRADE, QM_FIELDS_TB_CUSTOMER_GRADE);

// A grade row's key is its affinity group x 10 + its grade.
constexpr int kCustomerGradeKeyFactor = 10;
