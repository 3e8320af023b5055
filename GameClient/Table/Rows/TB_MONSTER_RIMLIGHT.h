#pragma once
// Row of the table "tb_Monster_RimLight".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_RIMLIGHT(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, U8, f3)   \
    F(4, U8, f4)   \
    F(5, U8, f5)   \
    F(6, F32, f6)  \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_RIMLIGHT, QM_FIELDS_TB_MONSTER_RIMLIGHT);
