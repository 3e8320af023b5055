#pragma once
// Row of the table "tb_Akashic_Parts".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_PARTS(F, A) \
    F(1, U16, key) \
    F(2, W511, f2) \
    F(3, W511, f3) \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_PARTS, QM_FIELDS_TB_AKASHIC_PARTS);
