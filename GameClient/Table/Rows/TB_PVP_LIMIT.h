#pragma once
// Row of the table "tb_PvP_Limit".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PVP_LIMIT(F, A) \
    F(1, U16, key) \
    F(2, U16, f2)  \
    F(3, U8, f3)   \
    F(4, U8, f4)   \
    F(5, U8, f5)   \
    F(6, U8, f6)   \
    F(7, U8, f7)   \
    F(8, U8, f8)   \
    F(9, U8, f9)   \
    F(10, U8, f10) \
    F(11, U8, f11) \
    F(12, U8, f12) \
    F(13, U8, f13) \

// clang-format on

QM_TABLE_ROW(TB_PVP_LIMIT, QM_FIELDS_TB_PVP_LIMIT);
