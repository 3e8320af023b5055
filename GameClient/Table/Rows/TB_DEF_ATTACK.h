#pragma once
// Row of the table "tb_Def_Attack".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DEF_ATTACK(F, A) \
    F(1, U16, key)                                                           \
    A(2, 8, U32, normalSteps) /* the eight attack steps of the normal set */ \
    A(10, 8, U32, airSteps)                                                  \

// clang-format on

QM_TABLE_ROW(TB_DEF_ATTACK, QM_FIELDS_TB_DEF_ATTACK);
