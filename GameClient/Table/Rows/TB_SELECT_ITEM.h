#pragma once
// Row of the table "tb_Select_Item".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SELECT_ITEM(F, A) \
    F(1, U32, key)                \
    F(2, U8, pickCount)          /* how many of the items the player picks */ \
    F(3, U32, descriptionTextId) /* {0}: the pick count */ \
    A(4, 15, U32, itemIds)       /* 0: an empty place */ \
    A(19, 15, U16, counts)       /* count i goes with item i */ \

// clang-format on

QM_TABLE_ROW(TB_SELECT_ITEM, QM_FIELDS_TB_SELECT_ITEM);
