#pragma once
// Row of the table "tb_item_title".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_TITLE(F, A) \
    F(1, U32, key)  \
    F(2, U32, f2)   \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
    F(5, U32, f5)   \
    F(6, U32, f6)   \
    F(7, U32, f7)   \
    F(8, U32, f8)   \
    F(9, U32, f9)   \
    F(10, U32, f10) \
    F(11, U32, f11) \
    F(12, S16, f12) \
    F(13, S16, f13) \
    F(14, S16, f14) \
    F(15, S16, f15) \
    F(16, S16, f16) \
    F(17, S16, f17) \
    F(18, S16, f18) \
    F(19, S16, f19) \
    F(20, S16, f20) \
    F(21, S16, f21) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_TITLE, QM_FIELDS_TB_ITEM_TITLE);
