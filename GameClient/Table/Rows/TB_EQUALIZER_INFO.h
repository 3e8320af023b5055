#pragma once
// Row of the table "tb_Equalizer_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_EQUALIZER_INFO(F, A) \
    F(1, U32, key)                                        \
    F(2, U16, sortKey)                                    \
    F(3, U32, nameTextId)                                 \
    F(4, U32, descriptionTextId)                          \
    F(5, W511, voice) /* "0": the entry has no voice */   \
    F(6, W511, effect) /* "0": the entry has no effect */ \

// clang-format on

QM_TABLE_ROW(TB_EQUALIZER_INFO, QM_FIELDS_TB_EQUALIZER_INFO);
