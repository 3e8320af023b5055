#pragma once
// Row of the table "tb_Random_Option".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANDOM_OPTION(F, A) \
    F(1, U32, key)                                                                                      \
    F(2, U8, minOptionCount)                                                                            \
    F(3, U8, maxOptionCount)                                                                            \
    F(4, U8, entryCount)                                                                                \
    A(5, 25, U16, optionIds) /* entry p of the three arrays is one option the group can roll; 0 none */ \
    A(30, 25, S32, minimums)                                                                            \
    A(55, 25, S32, maximums)                                                                            \
    F(80, U32, changeRuleId) /* key of tb_Random_Change */                                              \

// clang-format on

QM_TABLE_ROW(TB_RANDOM_OPTION, QM_FIELDS_TB_RANDOM_OPTION);

constexpr int kRandomOptionEntries = 25;
