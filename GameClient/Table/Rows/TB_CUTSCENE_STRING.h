#pragma once
// Row of the table "tb_Cutscene_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUTSCENE_STRING(F, A) \
    F(1, U32, key)   \
    F(2, W511, text) \

// clang-format on

QM_TABLE_ROW(TB_CUTSCENE_STRING, QM_FIELDS_TB_CUTSCENE_STRING);
