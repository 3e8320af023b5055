#pragma once
// Row of the table "tb_Time".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TIME(F, A) \
    F(1, S32, key) \
    F(2, W511, f2) \
    F(3, F32, length) /* seconds */ \

// clang-format on

QM_TABLE_ROW(TB_TIME, QM_FIELDS_TB_TIME);
