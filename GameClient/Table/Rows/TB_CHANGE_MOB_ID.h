#pragma once
// Row of the table "tb_Change_Mob_ID".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHANGE_MOB_ID(F, A) \
    F(1, U32, key)                \
    A(2, 2, U32, changedMonsters) \

// clang-format on

QM_TABLE_ROW(TB_CHANGE_MOB_ID, QM_FIELDS_TB_CHANGE_MOB_ID);
