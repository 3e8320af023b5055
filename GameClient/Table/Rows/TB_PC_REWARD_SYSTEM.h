#pragma once
// Row of the table "tb_PC_Reward_System".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PC_REWARD_SYSTEM(F, A) \
    F(1, U32, key)           \
    F(2, U8, listed)         \
    F(3, U32, category)      \
    F(4, U32, missionText)   \
    F(5, U32, f5)            \
    F(6, U8, f6)             \
    F(7, U32, f7)            \
    A(8, 5, S16, milestones) \
    A(13, 5, U32, rewards)   \

// clang-format on

QM_TABLE_ROW(TB_PC_REWARD_SYSTEM, QM_FIELDS_TB_PC_REWARD_SYSTEM);
