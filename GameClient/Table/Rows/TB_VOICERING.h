#pragma once
// Row of the table "tb_VoiceRing".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_VOICERING(F, A) \
    F(1, U32, key)                                        \
    F(2, U32, titleTextId)                                \
    F(3, U8, characterClass)                              \
    F(4, U8, ownedByAll) /* 1 = every character has it */ \
    F(5, U8, sortOrder)                                   \
    F(6, W511, soundEvent)                                \

// clang-format on

QM_TABLE_ROW(TB_VOICERING, QM_FIELDS_TB_VOICERING);
