#pragma once
// Row of the table "tb_ChattingCommand".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHATTINGCOMMAND(F, A) \
    F(1, U32, key)                                    \
    F(2, S8, requiredGmLevel) /* 0 every player */    \
    A(3, 5, W511, commands)   /* the command words */ \
    F(8, U32, param)                                  \

// clang-format on

QM_TABLE_ROW(TB_CHATTINGCOMMAND, QM_FIELDS_TB_CHATTINGCOMMAND);
