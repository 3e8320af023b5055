#pragma once
// Row of the table "tb_Achievement_begin".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ACHIEVEMENT_BEGIN(F, A) \
    F(1, U16, key)           \
    F(2, U32, achievementId) \
    F(3, U8, level)          \

// clang-format on

QM_TABLE_ROW(TB_ACHIEVEMENT_BEGIN, QM_FIELDS_TB_ACHIEVEMENT_BEGIN);
