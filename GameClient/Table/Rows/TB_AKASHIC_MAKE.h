#pragma once
// Row of the table "tb_Akashic_Make".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_MAKE(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U32, cardId) /* the card the imprint price row is of */ \
    F(4, U32, f4)   \
    F(5, U8, imprintCount) /* other cards an imprint takes */ \
    F(6, U32, imprintPrice) \
    F(7, U32, imprintResult) /* the card an imprint makes */ \
    F(8, U32, recipeCard) \
    F(9, U32, recipePrice) /* the imprint price with the recipe card */ \
    F(10, U32, f10) \
    F(11, U32, hiddenPrice) /* the hidden-convert price */ \
    F(12, U32, hiddenMaterial) /* the hidden-convert material card */ \
    F(13, U32, hiddenResult) /* the hidden-convert result card */ \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_MAKE, QM_FIELDS_TB_AKASHIC_MAKE);
