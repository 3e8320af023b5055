#pragma once
// Row of the table "tb_item_model".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_MODEL(F, A) \
    F(1, U32, key) \
    F(2, W511, f2) \
    F(3, W511, f3) \
    F(4, W511, f4) \
    F(5, S16, f5)  \
    F(6, U16, f6)  \
    F(7, U16, f7)  \
    F(8, U16, f8)  \
    F(9, W511, f9) \
    F(10, U8, f10) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_MODEL, QM_FIELDS_TB_ITEM_MODEL);
