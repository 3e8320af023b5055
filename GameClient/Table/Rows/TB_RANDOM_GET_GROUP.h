#pragma once
// Row of the table "tb_Random_Get_Group".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANDOM_GET_GROUP(F, A) \
    F(1, U16, key) \
    F(2, U32, f2)  \
    F(3, U8, gachaKind) /* picks the capsule's sounds and result look */ \
    F(4, U8, expiryFlag) /* not 0: the group ends on endYear-endMonth-endDay */ \
    F(5, U16, endYear)  \
    F(6, U8, endMonth)   \
    F(7, U8, endDay)   \
    F(8, U16, f8)  \
    F(9, U8, f9)   \
    F(10, U8, f10) \

// clang-format on

QM_TABLE_ROW(TB_RANDOM_GET_GROUP, QM_FIELDS_TB_RANDOM_GET_GROUP);
