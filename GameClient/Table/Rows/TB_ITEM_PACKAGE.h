#pragma once
// Row of the table "tb_Item_Package".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_PACKAGE(F, A) \
    F(1, U32, key)  \
    A(2, 15, U32, itemIds)     /* 0: an empty place */ \
    F(17, U32, f17) \
    F(18, U32, f18) \
    F(19, U32, f19) \
    F(20, U8, f20)  \
    F(21, U8, f21)  \
    F(22, U8, f22)  \
    F(23, U8, f23)  \
    F(24, U8, f24)  \
    F(25, U8, f25)  \
    F(26, U8, f26)  \
    F(27, U8, f27)  \
    F(28, U8, f28)  \
    F(29, U8, f29)  \
    F(30, U8, f30)  \
    F(31, U8, f31)  \
    F(32, U8, f32)  \
    F(33, U8, f33)  \
    F(34, U8, f34)  \
    A(35, 15, U32, itemCounts) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_PACKAGE, QM_FIELDS_TB_ITEM_PACKAGE);
