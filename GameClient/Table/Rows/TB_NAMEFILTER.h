#pragma once
// Row of the table "tb_NameFilter".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NAMEFILTER(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, W511, f3) \

// clang-format on

QM_TABLE_ROW(TB_NAMEFILTER, QM_FIELDS_TB_NAMEFILTER);
