#pragma once
// Row of the table "tb_Dye".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DYE(F, A) \
    F(1, U16, key) \
    F(2, W511, iconName) \
    F(3, W511, secondIconName) \
    F(4, U8, red)   \
    F(5, U8, green)   \
    F(6, U8, blue)   \
    F(7, U8, f7)   \
    F(8, W511, materialName) \

// clang-format on

QM_TABLE_ROW(TB_DYE, QM_FIELDS_TB_DYE);
