#pragma once
// Row of the table "tb_Daily_Mission".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DAILY_MISSION(F, A) \
    F(1, U32, key)                                                 \
    F(2, U8, kind)              /* 1 daily, 2 district, 3 event */ \
    F(3, U32, scriptId)         /* tb_Quest_Script key */          \
    F(4, U32, districtId)                                          \
    F(5, U8, f5)                                                   \
    F(6, U8, f6)                                                   \
    F(7, U32, f7)                                                  \
    F(8, U8, f8)                                                   \
    F(9, U32, f9)                                                  \
    F(10, U32, f10)                                                \
    F(11, U8, f11)                                                 \
    F(12, U32, f12)                                                \
    F(13, U32, f13)                                                \
    F(14, U8, f14)                                                 \
    F(15, U8, targetCount)                                         \
    F(16, W511, f16)                                               \
    F(17, W511, f17)                                               \
    A(18, 3, U32, rewardItems)                                     \
    F(21, U32, f21)                                                \
    A(22, 3, U8, rewardCounts)                                     \
    F(25, U8, f25)                                                 \
    F(26, U8, f26)                                                 \
    F(27, U32, eventPassPoints) /* 0 none */                       \

// clang-format on

QM_TABLE_ROW(TB_DAILY_MISSION, QM_FIELDS_TB_DAILY_MISSION);
