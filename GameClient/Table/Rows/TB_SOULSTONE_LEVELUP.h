#pragma once
// Row of the table "tb_SoulStone_LevelUp".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SOULSTONE_LEVELUP(F, A) \
    F(1, U32, key)  \
    F(2, U32, f2)   \
    F(3, U8, level) \
    F(4, U8, maxLevel) \
    F(5, U16, f5)   \
    F(6, U32, nextItemId) /* the stone after the upgrade */ \
    F(7, U16, f7)   \
    F(8, U32, f8)   \
    A(9, 5, U32, materialItemIds) /* 0: no material */ \
    A(14, 5, U32, materialCounts) \
    F(19, U32, moneyCost) \

// clang-format on

QM_TABLE_ROW(TB_SOULSTONE_LEVELUP, QM_FIELDS_TB_SOULSTONE_LEVELUP);
