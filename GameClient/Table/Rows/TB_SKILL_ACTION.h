#pragma once
// Row of the table "tb_Skill_Action".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SKILL_ACTION(F, A) \
    F(1, U16, key)                                                \
    A(2, 9, U32, classSkillIds) /* the skill of classes 1 to 9 */ \

// clang-format on

QM_TABLE_ROW(TB_SKILL_ACTION, QM_FIELDS_TB_SKILL_ACTION);
