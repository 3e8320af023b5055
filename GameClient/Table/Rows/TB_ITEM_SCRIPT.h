#pragma once
// Row of the table "tb_item_script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_SCRIPT(F, A) \
    F(1, U32, key)                                              \
    F(2, W511, f2)                                              \
    A(3, 5, W511, f3_7)                                         \
    F(8, U8, f8)                                                \
    F(9, U8, f9)                                                \
    F(10, U8, f10)                                              \
    F(11, U8, f11)                                              \
    F(12, U8, f12)                                              \
    F(13, W511, markedText) /* marked by the text-id display */ \
    F(14, W511, f14)                                            \

// clang-format on

QM_TABLE_ROW(TB_ITEM_SCRIPT, QM_FIELDS_TB_ITEM_SCRIPT);
