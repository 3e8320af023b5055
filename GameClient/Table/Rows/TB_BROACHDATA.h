#pragma once
// Row of the table "TB_BroachData".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BROACHDATA(F, A) \
    F(1, U32, key) \
    F(2, U32, f2)  \

// clang-format on

QM_TABLE_ROW(TB_BROACHDATA, QM_FIELDS_TB_BROACHDATA);
