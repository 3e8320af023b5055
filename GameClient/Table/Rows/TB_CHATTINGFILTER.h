#pragma once
// Row of the table "tb_ChattingFilter".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHATTINGFILTER(F, A) \
    F(1, U32, key)   \
    F(2, W511, word) \

// clang-format on

QM_TABLE_ROW(TB_CHATTINGFILTER, QM_FIELDS_TB_CHATTINGFILTER);
