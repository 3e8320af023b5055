#pragma once
// Row of the table "tb_MessageNotifyer".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MESSAGENOTIFYER(F, A) \
    F(1, U32, key) \
    F(2, S8, f2)   \
    F(3, S8, f3)   \
    F(4, U16, f4)  \
    F(5, U16, f5)  \
    F(6, U16, f6)  \
    F(7, U32, f7)  \
    F(8, U32, f8)  \

// clang-format on

QM_TABLE_ROW(TB_MESSAGENOTIFYER, QM_FIELDS_TB_MESSAGENOTIFYER);
