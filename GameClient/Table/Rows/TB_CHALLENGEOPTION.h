#pragma once
// Row of the table "tb_ChallengeOption".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHALLENGEOPTION(F, A) \
    F(1, U16, key)               \
    F(2, U8, f2)                 \
    F(3, U16, f3)                \
    F(4, U16, f4)                \
    F(5, U16, f5)                \
    F(6, U16, f6)                \
    F(7, U16, f7)                \
    F(8, U32, nameTextId)        \
    F(9, U32, descriptionTextId) \

// clang-format on

QM_TABLE_ROW(TB_CHALLENGEOPTION, QM_FIELDS_TB_CHALLENGEOPTION);
