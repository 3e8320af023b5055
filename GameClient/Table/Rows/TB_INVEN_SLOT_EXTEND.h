#pragma once
// Row of the table "tb_Inven_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INVEN_SLOT_EXTEND(F, A) \
    F(1, U8, key)                                                                     \
    F(2, U8, f2)                                                                      \
    F(3, U8, group1Level)   /* the four groups' costs: required level, kind, value */ \
    F(4, U8, group1Kind)                                                              \
    F(5, U32, group1Value)                                                            \
    F(6, U8, f6)                                                                      \
    F(7, U16, f7)                                                                     \
    F(8, U8, group2Level)                                                             \
    F(9, U8, group2Kind)                                                              \
    F(10, U32, group2Value)                                                           \
    F(11, U8, f11)                                                                    \
    F(12, U16, f12)                                                                   \
    F(13, U8, group3Level)                                                            \
    F(14, U8, group3Kind)                                                             \
    F(15, U32, group3Value)                                                           \
    F(16, U8, f16)                                                                    \
    F(17, U16, f17)                                                                   \
    F(18, U8, group4Level)                                                            \
    F(19, U8, group4Kind)                                                             \
    F(20, U32, group4Value)                                                           \
    F(21, U8, f21)                                                                    \
    F(22, U16, f22)                                                                   \

// clang-format on

QM_TABLE_ROW(TB_INVEN_SLOT_EXTEND, QM_FIELDS_TB_INVEN_SLOT_EXTEND);
