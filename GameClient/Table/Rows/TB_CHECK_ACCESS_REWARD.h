#pragma once
// Row of the table "tb_Check_Access_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHECK_ACCESS_REWARD(F, A) \
    F(1, U32, key)           \
    A(2, 3, U32, thresholds) \
    A(5, 3, U32, items)      \

// clang-format on

QM_TABLE_ROW(TB_CHECK_ACCESS_REWARD, QM_FIELDS_TB_CHECK_ACCESS_REWARD);
