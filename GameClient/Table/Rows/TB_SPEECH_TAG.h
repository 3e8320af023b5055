#pragma once
// Row of the table "tb_Speech_tag".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SPEECH_TAG(F, A) \
    F(1, U8, key)                                                  \
    F(2, W511, tag)                                                \
    F(3, U8, tagKind)        /* the class word or the user name */ \
    A(4, 9, U32, classTexts) /* the text of classes 1 to 9 */      \

// clang-format on

QM_TABLE_ROW(TB_SPEECH_TAG, QM_FIELDS_TB_SPEECH_TAG);
