#pragma once
// Row of the table "tb_ApplyChallenge".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_APPLYCHALLENGE(F, A) \
    F(1, U16, key)                                                               \
    A(2, 6, U16, shareGroups) /* the groups whose points the challenge counts */ \
    F(8, U32, itemId)                                                            \

// clang-format on

QM_TABLE_ROW(TB_APPLYCHALLENGE, QM_FIELDS_TB_APPLYCHALLENGE);
