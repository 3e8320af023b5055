#pragma once
// Row of the table "tb_Mode_Resources".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_RESOURCES(F, A) \
    F(1, U8, key)       \
    F(2, U8, f2)        \
    A(3, 3, W511, f3_5) \
    F(6, U16, f6)       \
    F(7, U16, f7)       \
    F(8, U16, f8)       \
    F(9, F32, f9)       \
    F(10, F32, f10)     \
    F(11, F32, f11)     \

// clang-format on

QM_TABLE_ROW(TB_MODE_RESOURCES, QM_FIELDS_TB_MODE_RESOURCES);
