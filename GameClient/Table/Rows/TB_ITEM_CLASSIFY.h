#pragma once
// Row of the table "tb_Item_Classify".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_CLASSIFY(F, A) \
    F(1, U32, key)                            \
    F(2, U8, itemKind) /* item type */        \
    F(3, U16, f3)                             \
    F(4, U8, f4)                              \
    F(5, U16, f5)                             \
    F(6, U8, f6)                              \
    F(7, U16, f7)                             \
    F(8, U8, f8)                              \
    F(9, U16, f9)                             \
    F(10, U8, f10)                            \
    F(11, U8, f11)                            \
    F(12, U8, equipSlot) /* equipment slot */ \
    F(13, U8, f13)                            \
    F(14, U8, f14)                            \
    F(15, U8, f15)                            \
    F(16, U8, f16)                            \
    F(17, U16, f17)                           \
    F(18, U16, f18)                           \
    F(19, U16, f19)                           \
    F(20, W511, f20)                          \
    F(21, W511, f21)                          \
    F(22, W511, f22)                          \
    F(23, W511, f23)                          \
    F(24, S16, f24)                           \

// clang-format on

QM_TABLE_ROW(TB_ITEM_CLASSIFY, QM_FIELDS_TB_ITEM_CLASSIFY);
