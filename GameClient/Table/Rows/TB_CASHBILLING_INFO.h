#pragma once
// Row of the table "tb_CashBilling_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CASHBILLING_INFO(F, A) \
    F(1, U16, key)  \
    F(2, U32, f2)   \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
    F(5, U32, f5)   \
    F(6, U32, f6)   \
    F(7, U32, f7)   \
    F(8, U32, f8)   \
    F(9, U32, f9)   \
    F(10, U32, f10) \
    F(11, U32, f11) \
    F(12, U32, f12) \
    F(13, U32, f13) \
    F(14, U32, f14) \
    F(15, U32, f15) \
    F(16, U32, f16) \
    F(17, U32, firstOptionPrice) /* the price of purchase option 1 */ \
    F(18, U32, f18) \
    F(19, U32, f19) \
    F(20, U32, f20) \
    F(21, U32, f21) \

// clang-format on

QM_TABLE_ROW(TB_CASHBILLING_INFO, QM_FIELDS_TB_CASHBILLING_INFO);
