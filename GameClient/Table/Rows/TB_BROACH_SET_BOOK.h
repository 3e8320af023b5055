#pragma once
// Row of the table "tb_broach_set_book".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BROACH_SET_BOOK(F, A) \
    F(1, S32, key) \
    F(2, S32, f2)  \
    F(3, W511, f3) \
    F(4, U32, f4)  \
    F(5, S32, f5)  \
    F(6, U32, f6)  \
    F(7, U32, f7)  \
    F(8, U32, f8)  \

// clang-format on

QM_TABLE_ROW(TB_BROACH_SET_BOOK, QM_FIELDS_TB_BROACH_SET_BOOK);
