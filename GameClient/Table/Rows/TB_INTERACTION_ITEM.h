#pragma once
// Row of the table "tb_Interaction_Item".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INTERACTION_ITEM(F, A) \
    F(1, U32, key) \

// clang-format on

QM_TABLE_ROW(TB_INTERACTION_ITEM, QM_FIELDS_TB_INTERACTION_ITEM);
