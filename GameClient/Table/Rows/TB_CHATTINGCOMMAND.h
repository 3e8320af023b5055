#pragma once
// Row of the table "tb_ChattingCommand".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHATTINGCOMMAND(F, A) \
    F(1, U32, key)      \
    F(2, S8, f2)        \
    A(3, 5, W511, f3_7) \
    F(8, U32, f8)       \

// clang-format on

QM_TABLE_ROW(TB_CHATTINGCOMMAND, QM_FIELDS_TB_CHATTINGCOMMAND);
