#pragma once
// Row of the table "tb_District_Transport".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DISTRICT_TRANSPORT(F, A) \
    F(1, U16, key) \
    F(2, U16, f2)  \
    F(3, U16, f3)  \
    F(4, U16, f4)  \
    F(5, U16, f5)  \
    F(6, U16, f6)  \
    F(7, U16, f7)  \
    F(8, U8, f8)   \
    F(9, U8, f9)   \
    F(10, U8, f10) \
    F(11, U8, f11) \
    F(12, U8, f12) \

// clang-format on

QM_TABLE_ROW(TB_DISTRICT_TRANSPORT, QM_FIELDS_TB_DISTRICT_TRANSPORT);
