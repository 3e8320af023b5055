#pragma once
// Row of the table "tb_Cinema_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CINEMA_STRING(F, A) \
    F(1, U16, key)   \
    F(2, W511, f2)   \
    F(3, W511, f3)   \
    F(4, W511, f4)   \
    F(5, W511, f5)   \
    F(6, W511, f6)   \
    F(7, W511, f7)   \
    F(8, W511, f8)   \
    F(9, W511, f9)   \
    F(10, W511, f10) \
    F(11, W511, f11) \
    F(12, W511, f12) \

// clang-format on

QM_TABLE_ROW(TB_CINEMA_STRING, QM_FIELDS_TB_CINEMA_STRING);
