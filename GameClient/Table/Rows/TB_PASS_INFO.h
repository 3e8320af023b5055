#pragma once
// Row of the table "tb_Pass_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PASS_INFO(F, A) \
    F(1, U32, key)        \
    F(2, U32, nameTextId) \
    F(3, U8, f3)          \
    F(4, U32, f4)         \
    F(5, W511, f5)        \
    F(6, W511, f6)        \
    F(7, U8, shown)       \
    F(8, W511, banner)    \
    F(9, W511, f9)        \
    F(10, U32, price)     \

// clang-format on

QM_TABLE_ROW(TB_PASS_INFO, QM_FIELDS_TB_PASS_INFO);
