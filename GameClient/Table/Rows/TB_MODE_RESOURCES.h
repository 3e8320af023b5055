#pragma once
// Row of the table "tb_Mode_Resources".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_RESOURCES(F, A) \
    F(1, U8, key)                \
    F(2, U8, f2)                 \
    A(3, 3, W511, stageNames)    \
    A(6, 3, U16, stageDurations) \
    A(9, 3, F32, position)       \

// clang-format on

QM_TABLE_ROW(TB_MODE_RESOURCES, QM_FIELDS_TB_MODE_RESOURCES);
