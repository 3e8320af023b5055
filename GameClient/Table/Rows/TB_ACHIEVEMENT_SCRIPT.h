#pragma once
// Row of the table "tb_Achievement_Script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ACHIEVEMENT_SCRIPT(F, A) \
    F(1, U32, key)          \
    F(2, W511, name)        \
    F(3, W511, description) \

// clang-format on

QM_TABLE_ROW(TB_ACHIEVEMENT_SCRIPT, QM_FIELDS_TB_ACHIEVEMENT_SCRIPT);
