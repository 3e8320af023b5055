#pragma once
// Row of the table "tb_Mode_District6".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_DISTRICT6(F, A) \
    F(1, U8, key)                                                  \
    F(2, U16, plainText)                                           \
    F(3, U32, plainTime)                                           \
    F(4, U16, formattedText)                                       \
    F(5, U32, formattedTime)                                       \
    F(6, U16, openText)                                            \
    F(7, U32, openTime)                                            \
    F(8, U16, startText)                                           \
    F(9, U32, startTime)                                           \
    F(10, U16, resourcesId)  /* tb_Mode_Resources key */           \
    F(11, U8, stageSelector)                                       \
    F(12, W511, infoMovie)                                         \
    F(13, W511, eventName)                                         \
    F(14, W511, f14)                                               \
    F(15, U16, f15)                                                \
    F(16, U8, staged)        /* not 0: the event runs in stages */ \
    F(17, U32, bossMonster)                                        \
    F(18, U32, f18)                                                \
    F(19, U32, f19)                                                \
    F(20, U32, f20)                                                \
    F(21, U32, f21)                                                \
    F(22, U32, f22)                                                \
    F(23, U32, f23)                                                \
    F(24, U32, f24)                                                \
    F(25, U32, f25)                                                \
    F(26, U32, f26)                                                \
    F(27, U16, f27)                                                \
    F(28, U16, f28)                                                \
    F(29, U16, f29)                                                \
    F(30, U16, f30)                                                \
    F(31, U16, f31)                                                \
    F(32, U16, f32)                                                \
    F(33, U16, f33)                                                \
    F(34, U16, f34)                                                \
    F(35, U16, f35)                                                \
    F(36, U16, f36)                                                \
    F(37, U16, f37)                                                \
    F(38, U16, f38)                                                \
    F(39, U16, f39)                                                \

// clang-format on

QM_TABLE_ROW(TB_MODE_DISTRICT6, QM_FIELDS_TB_MODE_DISTRICT6);
