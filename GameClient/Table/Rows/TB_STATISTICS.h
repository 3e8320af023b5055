#pragma once
// Row of the table "tb_Statistics".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_STATISTICS(F, A) \
    F(1, U8, key) \
    F(2, U32, f2) \
    F(3, U8, f3)  \
    F(4, U32, f4) \
    F(5, U8, f5)  \
    F(6, U32, f6) \

// clang-format on

QM_TABLE_ROW(TB_STATISTICS, QM_FIELDS_TB_STATISTICS);
