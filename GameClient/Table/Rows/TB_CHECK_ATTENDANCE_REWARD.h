#pragma once
// Row of the table "tb_Check_Attendance_Reward": the key, three values, five
// item ids and their five counts; the window shows the first item (the day's
// main item) and its count.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHECK_ATTENDANCE_REWARD(F, A) \
    F(1, U32, key)       \
    F(2, U32, f2)        \
    F(3, U32, f3)        \
    F(4, U32, f4)        \
    F(5, U32, mainItem)  /* the first of the five item ids */ \
    F(6, U32, f6)        \
    F(7, U32, f7)        \
    F(8, U32, f8)        \
    F(9, U32, f9)        \
    F(10, U32, mainCount) /* the first of the five counts */ \
    F(11, U32, f11)      \
    F(12, U32, f12)      \
    F(13, U32, f13)      \
    F(14, U32, f14)      \

// clang-format on

QM_TABLE_ROW(TB_CHECK_ATTENDANCE_REWARD, QM_FIELDS_TB_CHECK_ATTENDANCE_REWARD);
