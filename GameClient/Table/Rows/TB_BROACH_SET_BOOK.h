#pragma once
// Row of the table "tb_broach_set_book".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BROACH_SET_BOOK(F, A) \
    F(1, S32, key)                                               \
    F(2, S32, themeGroup)                                        \
    F(3, W511, iconName) /* without extension; empty: no icon */ \
    F(4, U32, themeNameTextId)                                   \
    F(5, S32, category)                                          \
    A(6, 3, U32, optionTextIds)                                  \

// clang-format on

QM_TABLE_ROW(TB_BROACH_SET_BOOK, QM_FIELDS_TB_BROACH_SET_BOOK);
