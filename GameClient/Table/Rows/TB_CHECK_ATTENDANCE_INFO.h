#pragma once
// Row of the table "tb_Check_Attendance_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHECK_ATTENDANCE_INFO(F, A) \
    F(1, U32, key)      \
    F(2, U32, dayCount) \

// clang-format on

QM_TABLE_ROW(TB_CHECK_ATTENDANCE_INFO, QM_FIELDS_TB_CHECK_ATTENDANCE_INFO);
