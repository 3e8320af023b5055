#pragma once
// Row of the table "tb_Loading_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LOADING_STRING(F, A) \
    F(1, U16, key)     \
    F(2, U16, groupId) \
    F(3, U16, textId)  \

// clang-format on

QM_TABLE_ROW(TB_LOADING_STRING, QM_FIELDS_TB_LOADING_STRING);
