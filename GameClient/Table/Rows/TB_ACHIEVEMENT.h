#pragma once
// Row of the table "tb_Achievement".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ACHIEVEMENT(F, A) \
    F(1, U32, key)                                                                  \
    F(2, U8, f2)                                                                    \
    F(3, U16, f3)                                                                   \
    F(4, U8, f4)                                                                    \
    F(5, U16, f5)                                                                   \
    F(6, W511, f6)                                                                  \
    F(7, U16, f7)                                                                   \
    F(8, U32, f8)                                                                   \
    F(9, U32, f9)                                                                   \
    F(10, U32, f10)                                                                 \
    F(11, U32, f11)                                                                 \
    F(12, U32, f12)                                                                 \
    F(13, U32, f13)                                                                 \
    F(14, U32, f14)                                                                 \
    F(15, U32, f15)                                                                 \
    A(16, 2, U8, rewardKind) /* kinds of the two reward slots (2 = quest reward) */ \
    A(18, 2, U32, rewardValue) /* values of the two reward slots */                 \
    F(20, U8, f20)                                                                  \
    F(21, U8, f21)                                                                  \

// clang-format on

QM_TABLE_ROW(TB_ACHIEVEMENT, QM_FIELDS_TB_ACHIEVEMENT);
