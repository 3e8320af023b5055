#pragma once
// Row of the table "tb_Item_Package".
// The goods amounts are given with the items, as entries of their own.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_PACKAGE(F, A) \
    F(1, U32, key)               \
    A(2, 15, U32, itemIds)      /* 0: an empty place */ \
    F(17, U32, gold)             \
    F(18, U32, bp)               \
    F(19, U32, ether)            \
    A(20, 15, U8, upgradeFlags) /* 1: the count is the upgrade level of an item that does not stack */ \
    A(35, 15, U32, counts)      /* count i goes with item i */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_PACKAGE, QM_FIELDS_TB_ITEM_PACKAGE);
