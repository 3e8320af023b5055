#pragma once
// Row of the table "tb_Transfer_Group".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TRANSFER_GROUP(F, A) \
    F(1, U32, key)                                            \
    A(2, 10, U32, itemId) /* items of list entries 1 to 10 */ \

// clang-format on

QM_TABLE_ROW(TB_TRANSFER_GROUP, QM_FIELDS_TB_TRANSFER_GROUP);
