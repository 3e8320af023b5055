#pragma once
// Row of the table "tb_Bank_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BANK_SLOT_EXTEND(F, A) \
    F(1, U8, key)                                                                \
    F(2, U8, f2)                                                                 \
    F(3, U8, tab1Level)   /* the two tabs' costs: required level, kind, value */ \
    F(4, U8, tab1Kind)                                                           \
    F(5, U32, tab1Value)                                                         \
    F(6, U8, f6)                                                                 \
    F(7, U16, f7)                                                                \
    F(8, U8, tab2Level)                                                          \
    F(9, U8, tab2Kind)                                                           \
    F(10, U32, tab2Value)                                                        \
    F(11, U8, f11)                                                               \
    F(12, U16, f12)                                                              \

// clang-format on

QM_TABLE_ROW(TB_BANK_SLOT_EXTEND, QM_FIELDS_TB_BANK_SLOT_EXTEND);
