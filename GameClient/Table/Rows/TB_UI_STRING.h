#pragma once
// Row of the table "tb_UI_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_UI_STRING(F, A) \
    F(1, U32, key)                                                           \
    F(2, U8, f2)                                                             \
    F(3, W511, text) /* the localized text; marked by the text-id display */ \

// clang-format on

QM_TABLE_ROW(TB_UI_STRING, QM_FIELDS_TB_UI_STRING);
