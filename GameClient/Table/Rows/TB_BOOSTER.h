#pragma once
// Row of the table "tb_Booster".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BOOSTER(F, A) \
    F(1, U16, key)                                                       \
    F(2, U16, group)                                                     \
    A(3, 8, U8, effectTypes)     /* the eight effect slots: type */      \
    A(11, 8, U8, effectPercents) /* 1 the value shows as a percentage */ \
    A(19, 8, F32, effectValues)                                          \
    A(27, 8, U16, effectTexts)                                           \
    F(35, U16, scriptId)         /* tb_Booster_Script key */             \
    F(36, U8, countingRule)                                              \
    F(37, U32, f37)                                                      \

// clang-format on

QM_TABLE_ROW(TB_BOOSTER, QM_FIELDS_TB_BOOSTER);
