#pragma once
// Row of the table "tb_Defensive_Weapon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DEFENSIVE_WEAPON(F, A) \
    F(1, U32, key)       \
    F(2, U32, f2)        \
    F(3, S16, aimHeight) \
    F(4, S16, f4)        \
    F(5, S16, f5)        \
    F(6, S16, f6)        \
    F(7, S16, f7)        \
    F(8, U8, f8)         \
    F(9, W511, f9)       \

// clang-format on

QM_TABLE_ROW(TB_DEFENSIVE_WEAPON, QM_FIELDS_TB_DEFENSIVE_WEAPON);
