#pragma once
// Row of the table "tb_Navigation_Warpmap".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NAVIGATION_WARPMAP(F, A) \
    F(1, U32, key)  \
    F(2, U16, f2)   \
    F(3, U8, f3)    \
    F(4, U16, f4)   \
    F(5, U16, f5)   \
    F(6, U32, f6)   \
    F(7, U16, f7)   \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U32, f10) \
    F(11, U16, f11) \

// clang-format on

QM_TABLE_ROW(TB_NAVIGATION_WARPMAP, QM_FIELDS_TB_NAVIGATION_WARPMAP);
