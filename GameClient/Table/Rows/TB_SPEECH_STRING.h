#pragma once
// Row of the table "tb_Speech_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SPEECH_STRING(F, A) \
    F(1, U32, key)                                       \
    F(2, W511, text) /* marked by the text-id display */ \

// clang-format on

QM_TABLE_ROW(TB_SPEECH_STRING, QM_FIELDS_TB_SPEECH_STRING);
