#pragma once
// Row of the table "tb_Pollen".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_POLLEN(F, A) \
    F(1, U32, key) \
    F(2, U32, nameTextId) /* a tb_UI_String key */ \
    F(3, W511, animationName) /* the tending motion */ \
    F(4, U32, durationMs) \
    F(5, U32, requiredItem) /* the item a planting needs */ \
    F(6, U32, growthReductionPercent) \
    F(7, W511, f7) \
    F(8, U32, f8)  \

// clang-format on

QM_TABLE_ROW(TB_POLLEN, QM_FIELDS_TB_POLLEN);
