#pragma once
// Row of the table "tb_Myroom_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MYROOM_INFO(F, A) \
    F(1, U32, key) \
    F(2, U32, f2)  \
    F(3, U32, f3)  \
    F(4, U32, minimumLevel) /* the level a room may be made at */ \
    F(5, U32, creationCost) /* money a room costs */              \

// clang-format on

QM_TABLE_ROW(TB_MYROOM_INFO, QM_FIELDS_TB_MYROOM_INFO);
