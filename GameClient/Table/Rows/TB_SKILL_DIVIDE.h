#pragma once
// Row of the table "tb_Skill_Divide".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SKILL_DIVIDE(F, A) \
    F(1, U32, key)                      \
    F(2, U32, skillId)                  \
    F(3, U8, classNumber)               \
    F(4, U8, slotIndex)   /* 0 to 39 */ \

// clang-format on

QM_TABLE_ROW(TB_SKILL_DIVIDE, QM_FIELDS_TB_SKILL_DIVIDE);
