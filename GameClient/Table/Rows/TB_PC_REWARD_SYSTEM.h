#pragma once
// Row of the table "tb_PC_Reward_System".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PC_REWARD_SYSTEM(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
    F(5, U32, f5)   \
    F(6, U8, f6)    \
    F(7, U32, f7)   \
    F(8, S16, f8)   \
    F(9, S16, f9)   \
    F(10, S16, f10) \
    F(11, S16, f11) \
    F(12, S16, f12) \
    F(13, U32, f13) \
    F(14, U32, f14) \
    F(15, U32, f15) \
    F(16, U32, f16) \
    F(17, U32, f17) \

// clang-format on

QM_TABLE_ROW(TB_PC_REWARD_SYSTEM, QM_FIELDS_TB_PC_REWARD_SYSTEM);
