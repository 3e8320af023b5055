#pragma once
// Row of the table "tb_Levelup_Point".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEVELUP_POINT(F, A) \
    F(1, U8, key)          \
    F(2, U32, requiredExp) \
    F(3, U8, skillPoints)  \
    F(4, U16, f4)          \

// clang-format on

QM_TABLE_ROW(TB_LEVELUP_POINT, QM_FIELDS_TB_LEVELUP_POINT);
