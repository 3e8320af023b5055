#pragma once
// Row of the table "tb_Item_Title_Change".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_TITLE_CHANGE(F, A) \
    F(1, U16, key) \
    F(2, U16, f2)  \
    F(3, U16, f3)  \
    F(4, U32, f4)  \
    F(5, U32, f5)  \

// clang-format on

QM_TABLE_ROW(TB_ITEM_TITLE_CHANGE, QM_FIELDS_TB_ITEM_TITLE_CHANGE);
