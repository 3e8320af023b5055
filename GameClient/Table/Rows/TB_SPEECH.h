#pragma once
// Row of the table "tb_Speech".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SPEECH(F, A) \
    F(1, U32, key)                                                                            \
    F(2, U8, screenFade)   /* 0 none, 1 fade out unless the screen fade is busy, 2 fade in */ \
    F(3, U8, npcFrame)                                                                        \
    F(4, U8, f4)                                                                              \
    F(5, U32, nextSpeech)  /* 0 the end of the chain */                                       \
    F(6, U32, npcId)       /* 0 no NPC on the right */                                        \
    F(7, U32, classSpeech) /* 0 not class-dependent */                                        \
    F(8, W511, cutScene)   /* "0" none */                                                     \
    F(9, U8, f9)                                                                              \
    F(10, U8, f10)                                                                            \
    F(11, U8, f11)                                                                            \
    F(12, U32, textId)                                                                        \
    F(13, U32, f13)                                                                           \
    F(14, U32, f14)                                                                           \
    F(15, W511, f15)                                                                          \

// clang-format on

QM_TABLE_ROW(TB_SPEECH, QM_FIELDS_TB_SPEECH);
