#pragma once
// Row of the table "tb_Customer_Benefit".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMER_BENEFIT(F, A) \
    F(1, U32, key)                                                                        \
    F(2, U16, textId)                                                                     \
    F(3, U8, kind)        /* 8 unlocks shop items */                                      \
    F(4, U16, value)      /* in hundredths of a percent */                                \
    F(5, U16, f5)                                                                         \
    A(6, 3, U32, itemIds) /* the first is the benefit's item; kind 8 unlocks all three */ \
    F(9, U32, f9)                                                                         \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMER_BENEFIT, QM_FIELDS_TB_CUSTOMER_BENEFIT);

// The benefit kind that unlocks its three shop items (0: empty slot).
constexpr std::uint8_t kCustomerBenefitUnlockKind = 8;
