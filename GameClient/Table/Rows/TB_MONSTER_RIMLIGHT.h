#pragma once
// Row of the table "tb_Monster_RimLight".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_RIMLIGHT(F, A) \
    F(1, U32, key)      \
    A(2, 4, U8, colour) \
    F(6, F32, width)    \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_RIMLIGHT, QM_FIELDS_TB_MONSTER_RIMLIGHT);
