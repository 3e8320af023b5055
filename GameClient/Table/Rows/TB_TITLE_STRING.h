#pragma once
// Row of the table "tb_Title_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TITLE_STRING(F, A) \
    F(1, U32, key)                                                          \
    F(2, W511, name)        /* title name; marked by the text-id display */ \
    F(3, W511, description)                                                 \
    F(4, W511, obtainText)                                                  \

// clang-format on

QM_TABLE_ROW(TB_TITLE_STRING, QM_FIELDS_TB_TITLE_STRING);
