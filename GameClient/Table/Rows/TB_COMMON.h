#pragma once
// Row of the table "tb_Common".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COMMON(F, A) \
    F(1, U32, key)   \
    F(2, W511, text) \
    F(3, F32, value) \

// clang-format on

QM_TABLE_ROW(TB_COMMON, QM_FIELDS_TB_COMMON);
