#pragma once
// Row of the table "tb_Achievement".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ACHIEVEMENT(F, A) \
    F(1, U32, key)                                                                        \
    F(2, U8, category)                                                                    \
    F(3, U16, groupId)                                                                    \
    F(4, U8, stepCount)                                                                   \
    F(5, U16, completionBit)                                                              \
    F(6, W511, icon)                                                                      \
    F(7, U16, f7)                                                                         \
    F(8, U32, nextId)                                                                     \
    F(9, U32, goal)                                                                       \
    F(10, U32, scriptId)                                                                  \
    F(11, U32, rewardGold)                                                                \
    F(12, U32, rewardEther)                                                               \
    F(13, U32, rewardBattlePoints)                                                        \
    A(14, 2, U32, titleRewards)                                                           \
    A(16, 2, U8, rewardKind)       /* kinds of the two reward slots (2 = quest reward) */ \
    A(18, 2, U32, rewardValue)     /* values of the two reward slots */                   \
    A(20, 2, U8, rewardCount)      /* counts of the two reward slots */                   \

// clang-format on

QM_TABLE_ROW(TB_ACHIEVEMENT, QM_FIELDS_TB_ACHIEVEMENT);
