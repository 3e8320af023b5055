#pragma once
// Row of the table "tb_Mode_BI_Skill_Edit".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_BI_SKILL_EDIT(F, A) \
    F(1, U32, key)        /* the skill divide */                        \
    F(2, U32, coolTimeMs) /* the divide's cool-down in the roguelike mode */ \

// clang-format on

QM_TABLE_ROW(TB_MODE_BI_SKILL_EDIT, QM_FIELDS_TB_MODE_BI_SKILL_EDIT);
