#pragma once
// Row of the table "tb_NPC_Script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NPC_SCRIPT(F, A) \
    F(1, U32, key)                                       \
    F(2, W511, text) /* marked by the text-id display */ \

// clang-format on

QM_TABLE_ROW(TB_NPC_SCRIPT, QM_FIELDS_TB_NPC_SCRIPT);
