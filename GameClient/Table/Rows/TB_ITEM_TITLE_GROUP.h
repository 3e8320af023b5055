#pragma once
// Row of the table "tb_item_Title_Group".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_TITLE_GROUP(F, A) \
    F(1, U32, key)                                       \
    A(2, 10, U32, tagIds) /* tb_item_Title_Value keys */ \
    A(12, 10, S16, values)                               \

// clang-format on

QM_TABLE_ROW(TB_ITEM_TITLE_GROUP, QM_FIELDS_TB_ITEM_TITLE_GROUP);
