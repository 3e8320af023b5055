#pragma once
// Row of the table "tb_Tooltip_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TOOLTIP_STRING(F, A) \
    F(1, U32, key)                                            \
    F(2, W511, title) /* marked by the text-id display */     \
    F(3, W511, body) /* may hold a placeholder for a value */ \

// clang-format on

QM_TABLE_ROW(TB_TOOLTIP_STRING, QM_FIELDS_TB_TOOLTIP_STRING);
