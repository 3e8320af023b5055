#pragma once
// Row of the table "tb_Skill_Option".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SKILL_OPTION(F, A) \
    F(1, U32, key)                                                         \
    F(2, U32, skillGroup) /* the divide of the skills the option raises */ \
    F(3, S16, optionKind) /* also the UI text of the option's name */      \
    F(4, S16, level)      /* shown only above 0 */                         \

// clang-format on

QM_TABLE_ROW(TB_SKILL_OPTION, QM_FIELDS_TB_SKILL_OPTION);
