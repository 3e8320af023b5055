#pragma once
// Row of the table "tb_Rank_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_INFO(F, A) \
    F(1, U16, key)   \
    F(2, U32, f2)    \
    F(3, U8, f3)     \
    F(4, U8, f4)     \
    F(5, U8, f5)     \
    F(6, U16, f6)    \
    F(7, U8, f7)     \
    F(8, U32, f8)    \
    F(9, U32, f9)    \
    F(10, W511, f10) \

// clang-format on

QM_TABLE_ROW(TB_RANK_INFO, QM_FIELDS_TB_RANK_INFO);
