#pragma once
// Row of the table "tb_Check_Attendance_Streak".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHECK_ATTENDANCE_STREAK(F, A) \
    F(1, U32, key) \
    F(2, U32, f2)  \
    F(3, U32, f3)  \
    F(4, U32, f4)  \
    F(5, U32, f5)  \
    F(6, U32, f6)  \
    F(7, U32, f7)  \

// clang-format on

QM_TABLE_ROW(TB_CHECK_ATTENDANCE_STREAK, QM_FIELDS_TB_CHECK_ATTENDANCE_STREAK);
