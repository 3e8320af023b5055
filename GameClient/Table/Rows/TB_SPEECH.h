#pragma once
// Row of the table "tb_Speech".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SPEECH(F, A) \
    F(1, U32, key)   \
    F(2, U8, f2)     \
    F(3, U8, f3)     \
    F(4, U8, f4)     \
    F(5, U32, f5)    \
    F(6, U32, f6)    \
    F(7, U32, f7)    \
    F(8, W511, f8)   \
    F(9, U8, f9)     \
    F(10, U8, f10)   \
    F(11, U8, f11)   \
    F(12, U32, f12)  \
    F(13, U32, f13)  \
    F(14, U32, f14)  \
    F(15, W511, f15) \

// clang-format on

QM_TABLE_ROW(TB_SPEECH, QM_FIELDS_TB_SPEECH);
