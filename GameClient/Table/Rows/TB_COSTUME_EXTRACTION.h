#pragma once
// Row of the table "tb_Costume_Extraction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COSTUME_EXTRACTION(F, A) \
    F(1, U32, key)              \
    F(2, U32, f2)               \
    F(3, U32, costPerPiece)     \
    F(4, U32, setCost)          \
    A(5, 5, U32, resultItems)   \
    A(10, 5, U16, resultCounts) \
    A(15, 5, U32, bonusItems)   \
    A(20, 5, U16, bonusCounts)  \
    F(25, U32, dyeRewardItem)   \
    F(26, U16, dyeRewardCount)  \

// clang-format on

QM_TABLE_ROW(TB_COSTUME_EXTRACTION, QM_FIELDS_TB_COSTUME_EXTRACTION);
