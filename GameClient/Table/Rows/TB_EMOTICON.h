#pragma once
// Row of the table "tb_Emoticon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_EMOTICON(F, A) \
    F(1, U32, key)                                                       \
    F(2, U32, effectId)        /* the effect shown over the character */ \
    F(3, U32, f3)                                                        \
    F(4, U8, free)             /* 1 every player has it */               \
    F(5, U8, sortValue)                                                  \
    F(6, W511, iconName)       /* without ".png" */                      \
    F(7, U16, f7)                                                        \
    F(8, W511, f8)                                                       \
    F(9, U32, tooltipStringId)                                           \

// clang-format on

QM_TABLE_ROW(TB_EMOTICON, QM_FIELDS_TB_EMOTICON);
