#pragma once
// Row of the table "tb_item_SimilarGroup".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_SIMILARGROUP(F, A) \
    F(1, U32, key)         \
    A(2, 5, U32, itemIds) /* items that stand in for one another; 0 empty */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_SIMILARGROUP, QM_FIELDS_TB_ITEM_SIMILARGROUP);
