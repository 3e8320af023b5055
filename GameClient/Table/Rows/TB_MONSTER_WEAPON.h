#pragma once
// Row of the table "tb_Monster_Weapon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_WEAPON(F, A) \
    F(1, U16, key)                                \
    F(2, W511, modelName)                         \
    A(3, 2, W511, changeMeshes)                   \
    F(5, W511, changeAnimation)    /* "0" none */ \
    F(6, W511, attachBone)                        \
    F(7, U32, health)                             \
    A(8, 2, U32, changeThresholds)                \
    F(10, U32, f10)                               \
    F(11, U32, f11)                               \
    F(12, U32, f12)                               \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_WEAPON, QM_FIELDS_TB_MONSTER_WEAPON);
