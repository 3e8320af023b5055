#pragma once
// Row of the table "tb_Monster_script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_SCRIPT(F, A) \
    F(1, U32, key)                                       \
    F(2, W511, text) /* marked by the text-id display */ \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_SCRIPT, QM_FIELDS_TB_MONSTER_SCRIPT);
