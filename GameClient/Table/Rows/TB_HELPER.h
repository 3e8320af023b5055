#pragma once
// Row of the table "tb_Helper".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HELPER(F, A) \
    F(1, U32, key)               \
    F(2, U8, classNumber)        \
    F(3, U16, descriptionTextId) \
    F(4, W511, iconName)         \
    F(5, W511, portrait)         \

// clang-format on

QM_TABLE_ROW(TB_HELPER, QM_FIELDS_TB_HELPER);
