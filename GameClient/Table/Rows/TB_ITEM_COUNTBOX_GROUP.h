#pragma once
// Row of the table "tb_Item_CountBox_Group".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_COUNTBOX_GROUP(F, A) \
    F(1, U32, key)          \
    A(2, 15, U32, itemIds) /* 0: an empty place */ \
    A(17, 15, U8, counts)  /* count i goes with item i */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_COUNTBOX_GROUP, QM_FIELDS_TB_ITEM_COUNTBOX_GROUP);
