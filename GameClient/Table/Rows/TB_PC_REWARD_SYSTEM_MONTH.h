#pragma once
// Row of the table "tb_PC_Reward_System_Month".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PC_REWARD_SYSTEM_MONTH(F, A) \
    F(1, U16, key)                                             \
    A(2, 12, U32, monthItems) /* the item of months 1 to 12 */ \

// clang-format on

QM_TABLE_ROW(TB_PC_REWARD_SYSTEM_MONTH, QM_FIELDS_TB_PC_REWARD_SYSTEM_MONTH);
