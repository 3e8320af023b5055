#pragma once
// Row of the table "tb_item_extraction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_EXTRACTION(F, A) \
    F(1, U32, key) \
    F(2, U32, goldPrice) /* of extracting the brooch */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_EXTRACTION, QM_FIELDS_TB_ITEM_EXTRACTION);
