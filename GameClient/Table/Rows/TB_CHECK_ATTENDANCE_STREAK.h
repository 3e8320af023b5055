#pragma once
// Row of the table "tb_Check_Attendance_Streak".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHECK_ATTENDANCE_STREAK(F, A) \
    F(1, U32, key)       \
    A(2, 3, U32, items)  \
    A(5, 3, U32, counts) \

// clang-format on

QM_TABLE_ROW(TB_CHECK_ATTENDANCE_STREAK, QM_FIELDS_TB_CHECK_ATTENDANCE_STREAK);
