#pragma once
// Row of the table "tb_ClassBattle_Role".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CLASSBATTLE_ROLE(F, A) \
    F(1, U16, key)  \
    F(2, W511, f2)  \
    F(3, W511, f3)  \
    F(4, U8, f4)    \
    F(5, U8, f5)    \
    F(6, U8, f6)    \
    F(7, U8, f7)    \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U16, f10) \
    F(11, U8, f11)  \

// clang-format on

QM_TABLE_ROW(TB_CLASSBATTLE_ROLE, QM_FIELDS_TB_CLASSBATTLE_ROLE);
