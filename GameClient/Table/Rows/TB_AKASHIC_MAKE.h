#pragma once
// Row of the table "tb_Akashic_Make".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_MAKE(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U32, cardId) /* the card the imprint price row is for */ \
    F(4, U32, f4) \
    F(5, U8, imprintMaterialCount) \
    F(6, U32, imprintPrice) \
    F(7, U32, imprintResultCardId) \
    F(8, U32, imprintRecipeCardId) \
    F(9, U32, imprintRecipePrice) /* the price with the recipe card */ \
    F(10, U32, f10) \
    F(11, U32, hiddenConvertPrice) \
    F(12, U32, hiddenMaterialCardId) \
    F(13, U32, hiddenResultCardId) \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_MAKE, QM_FIELDS_TB_AKASHIC_MAKE);
