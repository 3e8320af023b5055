#pragma once
// Row of the table "tb_Item_Classreward_Link".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_CLASSREWARD_LINK(F, A) \
    F(1, U16, key)                \
    A(2, 9, U32, itemIdsByClass) /* entry c - 1: the item of character class c */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_CLASSREWARD_LINK, QM_FIELDS_TB_ITEM_CLASSREWARD_LINK);
