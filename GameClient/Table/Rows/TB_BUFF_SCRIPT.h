#pragma once
// Row of the table "tb_Buff_Script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BUFF_SCRIPT(F, A) \
    F(1, U16, key)                                              \
    F(2, W511, markedText)  /* marked by the text-id display */ \
    F(3, W511, description)                                     \
    F(4, W511, iconName)    /* without extension; "0" none */   \
    F(5, W511, f5)                                              \

// clang-format on

QM_TABLE_ROW(TB_BUFF_SCRIPT, QM_FIELDS_TB_BUFF_SCRIPT);
