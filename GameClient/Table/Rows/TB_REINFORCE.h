#pragma once
// Row of the table "tb_Reinforce".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_REINFORCE(F, A) \
    F(1, U32, key)                                                                                          \
    F(2, U8, warningLevel) /* 0 never; from this level on the upgrade asks and takes the protection item */ \
    F(3, U16, maxLevel)                                                                                     \
    F(4, U16, upgradeLimit) /* upgrades an item may receive; 0 no limit */                                  \
    F(5, U16, f5)                                                                                           \
    A(6, 10, U32, etherCost) /* each run of ten: entry L is the step from level L */                        \
    A(16, 10, U32, goldCost)                                                                                \
    A(26, 10, U32, soulCost)                                                                                \
    A(36, 10, U32, material1ItemId)                                                                         \
    A(46, 10, U16, material1Count)                                                                          \
    A(56, 10, U32, material2ItemId)                                                                         \
    A(66, 10, U16, material2Count)                                                                          \
    A(76, 10, F32, statIncrease) /* per cent over the base at level L + 1 */                                \

// clang-format on

QM_TABLE_ROW(TB_REINFORCE, QM_FIELDS_TB_REINFORCE);

constexpr int kReinforceLevels = 10;

// The stat increase, in per cent, of an item at upgrade level 1..10; 0 for
// any other level.
inline float QmReinforcePercentAt(const TB_REINFORCE& r, int level) {
    return level >= 1 && level <= kReinforceLevels ? r.statIncrease[level - 1] : 0.0f;
}
