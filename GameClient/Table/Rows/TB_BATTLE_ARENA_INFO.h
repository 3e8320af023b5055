#pragma once
// Row of the table "tb_Battle_Arena_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BATTLE_ARENA_INFO(F, A) \
    F(1, U16, key)                                                                           \
    F(2, U32, nameTextId)                                                                    \
    F(3, U32, descriptionTextId)                                                             \
    F(4, U8, kind)               /* 1 battle arena entry, 2 arena content */                 \
    F(5, U8, type)                                                                           \
    F(6, U32, operationKey)      /* tb_Operation_Info key */                                 \
    F(7, U16, target)            /* kind 1: a tb_PvP_Role key; kind 2: a tb_Maze_Info key */ \

// clang-format on

QM_TABLE_ROW(TB_BATTLE_ARENA_INFO, QM_FIELDS_TB_BATTLE_ARENA_INFO);
