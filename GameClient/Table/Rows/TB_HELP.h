#pragma once
// Row of the table "tb_Help".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HELP(F, A) \
    F(1, U32, key)                                                 \
    F(2, U16, titleTextId)                                         \
    F(3, U16, secondTextId)                                        \
    F(4, U32, kind)         /* 1 triggered by events */            \
    F(5, U32, category)     /* 0 to 21 */                          \
    F(6, W511, description) /* a file name in table mode 2 */      \
    F(7, U32, slot)         /* 0 none, else 1 to the slot count */ \

// clang-format on

QM_TABLE_ROW(TB_HELP, QM_FIELDS_TB_HELP);
