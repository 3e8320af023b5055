#pragma once
// Row of the table "tb_CreateOption".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CREATEOPTION(F, A) \
    F(1, U16, key)                                                       \
    F(2, U8, section)          /* the status window's section (group) */ \
    F(3, U8, whole)            /* the value shows as a whole number */   \
    F(4, U8, f4)                                                         \
    F(5, U8, f5)                                                         \
    F(6, U8, f6)                                                         \
    F(7, S32, f7)                                                        \
    F(8, U8, f8)                                                         \
    F(9, U8, f9)                                                         \
    F(10, U8, f10)                                                       \
    F(11, U8, f11)                                                       \
    F(12, U32, buffDurationMs)                                           \
    F(13, U8, f13)                                                       \
    F(14, S32, f14)                                                      \
    F(15, U16, buffId)                                                   \

// clang-format on

QM_TABLE_ROW(TB_CREATEOPTION, QM_FIELDS_TB_CREATEOPTION);
