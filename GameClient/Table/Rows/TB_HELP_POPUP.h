#pragma once
// Row of the table "tb_Help_PopUp".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_HELP_POPUP(F, A) \
    F(1, U32, key)                            \
    F(2, U32, tooltipStringId)                \
    F(3, U32, f3)                             \
    F(4, U32, durationMs)                     \
    F(5, W511, image)          /* "0" none */ \
    F(6, W511, movie)          /* "0" none */ \

// clang-format on

QM_TABLE_ROW(TB_HELP_POPUP, QM_FIELDS_TB_HELP_POPUP);
