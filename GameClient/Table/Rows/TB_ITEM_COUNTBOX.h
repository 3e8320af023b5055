#pragma once
// Row of the table "tb_Item_CountBox".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_COUNTBOX(F, A) \
    F(1, U32, key)               \
    F(2, U8, stepCount)          \
    A(3, 30, U16, stepGroupIds) /* tb_Item_CountBox_Group key of step i + 1 */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_COUNTBOX, QM_FIELDS_TB_ITEM_COUNTBOX);
