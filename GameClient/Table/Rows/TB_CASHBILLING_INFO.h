#pragma once
// Row of the table "tb_CashBilling_Info": the purchase options of a premium
// shop product, five at most.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CASHBILLING_INFO(F, A) \
    F(1, U16, key)  \
    A(2, 5, U32, optionItemIds)     /* option i takes element i of each array; item 0 skips it */ \
    A(7, 5, U32, optionAmounts)     \
    A(12, 5, U32, optionListPrices) \
    A(17, 5, U32, optionPrices)     \

// clang-format on

QM_TABLE_ROW(TB_CASHBILLING_INFO, QM_FIELDS_TB_CASHBILLING_INFO);
