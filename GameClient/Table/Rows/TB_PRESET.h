#pragma once
// Row of the table "tb_PreSet".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PRESET(F, A) \
    F(1, U16, key) \
    F(2, U16, f2)  \
    F(3, U8, f3)   \
    F(4, U32, f4)  \
    F(5, U32, f5)  \
    F(6, U32, f6)  \
    F(7, U32, f7)  \

// clang-format on

QM_TABLE_ROW(TB_PRESET, QM_FIELDS_TB_PRESET);
