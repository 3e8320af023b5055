#pragma once
// Row of the table "tb_Item_RandomBox".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_RANDOMBOX(F, A) \
    F(1, U32, key)             \
    F(2, U8, itemsPerOpening)  \
    F(3, U32, gold)            \
    F(4, U32, bp)              \
    A(5, 15, U16, counts)     /* count i goes with item i */ \
    F(20, U16, f20)            \
    F(21, U16, f21)            \
    F(22, U16, f22)            \
    A(23, 15, U32, itemIds)   /* 0: an empty place */ \
    A(38, 17, U32, f38_54)     \

// clang-format on

QM_TABLE_ROW(TB_ITEM_RANDOMBOX, QM_FIELDS_TB_ITEM_RANDOMBOX);
