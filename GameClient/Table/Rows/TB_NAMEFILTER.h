#pragma once
// Row of the table "tb_NameFilter".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NAMEFILTER(F, A) \
    F(1, U32, key)                                                                               \
    F(2, U8, kind)   /* 1 matches only a name equal to the word, any other anywhere in a name */ \
    F(3, W511, word)                                                                             \

// clang-format on

QM_TABLE_ROW(TB_NAMEFILTER, QM_FIELDS_TB_NAMEFILTER);
