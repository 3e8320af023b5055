#pragma once
// Row of the table "tb_Cultivation".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CULTIVATION(F, A) \
    F(1, U32, key)   \
    F(2, U32, resultItem) /* the default result (harvest) item */ \
    F(3, U32, harvestCount) /* read as 16-bit */ \
    F(4, U32, f4)    \
    F(5, U32, f5)    \
    F(6, U32, growthMinutes) \
    F(7, U32, stage3ResultItem) \
    F(8, U32, f8)    \
    F(9, U32, stage4ResultItem) \
    F(10, U32, f10)  \
    F(11, W511, growthModel1) /* the plant's models from sprout (1) to full growth (5) */ \
    F(12, W511, growthModel2) \
    F(13, W511, growthModel3) \
    F(14, W511, growthModel4) \
    F(15, W511, growthModel5) \

// clang-format on

QM_TABLE_ROW(TB_CULTIVATION, QM_FIELDS_TB_CULTIVATION);
