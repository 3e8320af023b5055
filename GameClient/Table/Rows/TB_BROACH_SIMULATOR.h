#pragma once
// Row of the table "tb_broach_Simulator".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BROACH_SIMULATOR(F, A) \
    F(1, U32, key)                                                     \
    F(2, U8, theme)                                                    \
    F(3, U8, equipType) /* the simulator slot that takes the brooch */ \
    F(4, U8, grade)                                                    \

// clang-format on

QM_TABLE_ROW(TB_BROACH_SIMULATOR, QM_FIELDS_TB_BROACH_SIMULATOR);
