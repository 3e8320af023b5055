#pragma once
// Row of the table "tb_item_information".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_INFORMATION(F, A) \
    F(1, U32, key) \
    F(2, W511, pictureName) /* without extension */ \
    F(3, U16, textId) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_INFORMATION, QM_FIELDS_TB_ITEM_INFORMATION);
