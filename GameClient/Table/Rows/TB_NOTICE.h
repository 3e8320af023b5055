#pragma once
// Row of the table "tb_Notice".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NOTICE(F, A) \
    F(1, U32, key)                             \
    F(2, S8, kind)        /* 2 and 3 pop up */ \
    F(3, U32, textId)                          \
    F(4, W511, imageName)                      \

// clang-format on

QM_TABLE_ROW(TB_NOTICE, QM_FIELDS_TB_NOTICE);
