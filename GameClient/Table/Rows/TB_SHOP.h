#pragma once
// Row of the table "tb_Shop".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SHOP(F, A) \
    F(1, U32, key)   \
    F(2, U32, shopId)    \
    F(3, U16, tabId)    \
    F(4, U16, subTabId)    \
    F(5, U16, f5)    \
    F(6, U8, shown)     \
    F(7, U32, itemId)    \
    F(8, U8, requiredGrade)     \
    F(9, U8, limitKind) /* 0 none, 1 the first count table (with the double flag), 2 the second */ \
    F(10, U8, limitPeriod) /* 1, 2, 3: which texts name the period */ \
    F(11, U8, limitCount)   \
    F(12, U8, limitedSale)   \
    F(13, U8, f13)   \
    F(14, W511, saleStart) \
    F(15, W511, saleEnd) \
    F(16, U8, currency)   \
    F(17, U16, bundleCount)  \
    F(18, U32, unitPrice)  \
    F(19, U32, f19)  \
    F(20, U32, f20)  \
    F(21, U32, f21)  \
    F(22, U32, f22)  \
    F(23, U8, f23)   \
    F(24, U8, f24)   \
    F(25, U32, f25)  \

// clang-format on

QM_TABLE_ROW(TB_SHOP, QM_FIELDS_TB_SHOP);
