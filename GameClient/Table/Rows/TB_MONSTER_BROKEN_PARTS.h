#pragma once
// Row of the table "tb_Monster_Broken_Parts".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_BROKEN_PARTS(F, A) \
    F(1, U32, key)   \
    F(2, W511, f2)   \
    F(3, W511, f3)   \
    F(4, U32, f4)    \
    F(5, U32, f5)    \
    F(6, U32, f6)    \
    F(7, W511, f7)   \
    F(8, U32, f8)    \
    F(9, U32, f9)    \
    F(10, W511, f10) \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_BROKEN_PARTS, QM_FIELDS_TB_MONSTER_BROKEN_PARTS);
