#pragma once
// Row of the table "tb_item_title".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_TITLE(F, A) \
    F(1, U32, key)                                                 \
    A(2, 10, U32, groupIds) /* tb_item_Title_Group keys, 0 none */ \
    A(12, 10, S16, values)                                         \

// clang-format on

QM_TABLE_ROW(TB_ITEM_TITLE, QM_FIELDS_TB_ITEM_TITLE);
