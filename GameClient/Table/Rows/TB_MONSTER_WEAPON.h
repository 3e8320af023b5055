#pragma once
// Row of the table "tb_Monster_Weapon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_WEAPON(F, A) \
    F(1, U16, key)  \
    F(2, W511, f2)  \
    F(3, W511, f3)  \
    F(4, W511, f4)  \
    F(5, W511, f5)  \
    F(6, W511, f6)  \
    F(7, U32, f7)   \
    F(8, U32, f8)   \
    F(9, U32, f9)   \
    F(10, U32, f10) \
    F(11, U32, f11) \
    F(12, U32, f12) \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_WEAPON, QM_FIELDS_TB_MONSTER_WEAPON);
