#pragma once
// Row of the table "tb_Character_Background".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHARACTER_BACKGROUND(F, A) \
    F(1, U32, key)                                                                 \
    F(2, U16, order)                                                               \
    F(3, U16, kind)       /* 0 default, 1 free, other kinds must be owned */       \
    F(4, U16, nameTextId) /* the background's name (its title in the selection) */ \
    F(5, W511, sceneName) /* also the landscape image */                           \

// clang-format on

QM_TABLE_ROW(TB_CHARACTER_BACKGROUND, QM_FIELDS_TB_CHARACTER_BACKGROUND);
