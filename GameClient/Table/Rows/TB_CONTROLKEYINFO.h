#pragma once
// Row of the table "tb_ControlKeyInfo".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CONTROLKEYINFO(F, A) \
    F(1, U16, key)                                               \
    A(2, 6, U16, keyCodes) /* the six lines of the pad helper */ \
    A(8, 6, U16, texts)                                          \

// clang-format on

QM_TABLE_ROW(TB_CONTROLKEYINFO, QM_FIELDS_TB_CONTROLKEYINFO);
