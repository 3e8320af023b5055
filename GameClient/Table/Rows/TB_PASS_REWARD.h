#pragma once
// Row of the table "tb_Pass_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PASS_REWARD(F, A) \
    F(1, U32, key)            \
    F(2, U32, passId)         \
    F(3, U8, level)           \
    F(4, U32, requiredPoints) \
    F(5, U32, freeItem)       \
    F(6, U16, freeCount)      \
    F(7, U32, premiumItem)    \
    F(8, U16, premiumCount)   \

// clang-format on

QM_TABLE_ROW(TB_PASS_REWARD, QM_FIELDS_TB_PASS_REWARD);
