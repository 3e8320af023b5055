#pragma once
// Row of the table "tb_item_Title_Value".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_TITLE_VALUE(F, A) \
    F(1, U32, key)  \
    F(2, U16, f2)   \
    F(3, U8, f3)    \
    F(4, U8, f4)    \
    F(5, U8, f5)    \
    F(6, U32, f6)   \
    F(7, U32, f7)   \
    F(8, U32, f8)   \
    F(9, S16, f9)   \
    F(10, S16, f10) \
    F(11, S16, f11) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_TITLE_VALUE, QM_FIELDS_TB_ITEM_TITLE_VALUE);
