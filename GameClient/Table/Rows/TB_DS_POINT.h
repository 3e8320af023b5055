#pragma once
// Row of the table "tb_DS_Point".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DS_POINT(F, A) \
    F(1, U16, key)              \
    F(2, U16, nameTextId)       \
    F(3, U16, secondNameTextId) \
    F(4, U8, f4)                \
    F(5, U8, f5)                \
    F(6, U8, f6)                \
    F(7, U8, f7)                \
    F(8, U8, f8)                \
    F(9, U8, f9)                \
    A(10, 5, U16, thresholds)   \
    A(15, 5, U8, rewardKinds)   \
    A(20, 5, U32, rewardIds)    \
    A(25, 5, U8, rewardCounts)  \

// clang-format on

QM_TABLE_ROW(TB_DS_POINT, QM_FIELDS_TB_DS_POINT);
