#pragma once
// Row of the table "tb_League_Mark".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEAGUE_MARK(F, A) \
    F(1, U32, key)                                               \
    F(2, U32, kind)       /* 0 symbol, any other a background */ \
    F(3, W511, imageName) /* without extension */                \

// clang-format on

QM_TABLE_ROW(TB_LEAGUE_MARK, QM_FIELDS_TB_LEAGUE_MARK);
