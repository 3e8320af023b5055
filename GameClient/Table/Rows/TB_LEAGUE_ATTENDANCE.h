#pragma once
// Row of the table "tb_League_Attendance".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEAGUE_ATTENDANCE(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, U32, f3)  \
    F(4, U32, f4)  \
    F(5, U8, f5)   \
    F(6, U32, f6)  \
    F(7, U32, f7)  \

// clang-format on

QM_TABLE_ROW(TB_LEAGUE_ATTENDANCE, QM_FIELDS_TB_LEAGUE_ATTENDANCE);
