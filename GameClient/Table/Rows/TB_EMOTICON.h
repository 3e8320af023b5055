#pragma once
// Row of the table "tb_Emoticon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_EMOTICON(F, A) \
    F(1, U32, key) \
    F(2, U32, f2)  \
    F(3, U32, f3)  \
    F(4, U8, f4)   \
    F(5, U8, f5)   \
    F(6, W511, f6) \
    F(7, U16, f7)  \
    F(8, W511, f8) \
    F(9, U32, f9)  \

// clang-format on

QM_TABLE_ROW(TB_EMOTICON, QM_FIELDS_TB_EMOTICON);
