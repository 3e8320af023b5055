#pragma once
// Row of the table "tb_item_Title_Value".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_TITLE_VALUE(F, A) \
    F(1, U32, key)                                                                                                     \
    F(2, U16, nameTextId)                                                                                              \
    A(3, 3, U8, optionFlags) /* the other player's window counts option i only when flag i is set */ \
    A(6, 3, U32, optionKinds) /* 0 none; 76/77 attack flat/per cent, 78/79 defence flat/per cent, else an option id */ \
    A(9, 3, S16, optionValues) /* value i goes with kind i */                                                          \

// clang-format on

QM_TABLE_ROW(TB_ITEM_TITLE_VALUE, QM_FIELDS_TB_ITEM_TITLE_VALUE);

constexpr int kItemTitleOptions = 3;
