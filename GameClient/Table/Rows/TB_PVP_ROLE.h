#pragma once
// Row of the table "tb_PvP_Role".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PVP_ROLE(F, A) \
    F(1, U16, key)                                                               \
    F(2, U8, layoutByte) /* the byte before the matching byte; handed to the skill-ban popup */ \
    F(3, U8, matchingValue)   /* the byte of the matching request */             \
    F(4, U8, showsPoints)     /* not 0: the result shows the points */           \
    F(5, U8, f5)                                                                 \
    F(6, U16, banSeconds)                                                        \
    F(7, U16, enterCountDown)                                                    \
    F(8, U16, roundSeconds)                                                      \
    F(9, U16, f9)                                                                \
    F(10, U16, f10)                                                              \
    F(11, U8, maxWins)                                                           \
    F(12, U8, f12)                                                               \
    F(13, U8, banCount)                                                          \
    F(14, S32, rewardCounted) /* not 0: the arena list shows the reward count */ \
    F(15, U8, f15)                                                               \
    F(16, S32, f16)                                                              \
    F(17, S32, f17)                                                              \
    F(18, U8, f18)                                                               \
    F(19, S32, f19)                                                              \
    F(20, S32, f20)                                                              \
    F(21, U8, f21)                                                               \
    F(22, U8, f22)                                                               \
    F(23, U8, f23)                                                               \
    F(24, S32, f24)                                                              \
    F(25, S32, f25)                                                              \

// clang-format on

QM_TABLE_ROW(TB_PVP_ROLE, QM_FIELDS_TB_PVP_ROLE);
