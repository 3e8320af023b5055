#pragma once
// Row of the table "tb_Class_Speech".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CLASS_SPEECH(F, A) \
    F(1, U32, key)                                                    \
    A(2, 9, U32, playerTexts)  /* one per class (class number - 1) */ \
    A(11, 9, U8, playerFrames)                                        \
    A(20, 9, U8, classForms)                                          \
    A(29, 9, U32, npcTexts)                                           \
    A(38, 9, U8, npcFrames)                                           \
    A(47, 9, U32, npcIds)                                             \

// clang-format on

QM_TABLE_ROW(TB_CLASS_SPEECH, QM_FIELDS_TB_CLASS_SPEECH);
