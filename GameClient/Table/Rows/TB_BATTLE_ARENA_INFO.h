#pragma once
// Row of the table "tb_Battle_Arena_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BATTLE_ARENA_INFO(F, A) \
    F(1, U16, key) \
    F(2, U32, f2)  \
    F(3, U32, f3)  \
    F(4, U8, f4)   \
    F(5, U8, f5)   \
    F(6, U32, f6)  \
    F(7, U16, f7)  \

// clang-format on

QM_TABLE_ROW(TB_BATTLE_ARENA_INFO, QM_FIELDS_TB_BATTLE_ARENA_INFO);
