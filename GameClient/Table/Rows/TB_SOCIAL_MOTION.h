#pragma once
// Row of the table "tb_Social_Motion".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SOCIAL_MOTION(F, A) \
    F(1, U16, key)        \
    F(2, U16, itemId)     \
    F(3, U8, classNumber) \
    F(4, U16, gestureId)  \

// clang-format on

QM_TABLE_ROW(TB_SOCIAL_MOTION, QM_FIELDS_TB_SOCIAL_MOTION);
