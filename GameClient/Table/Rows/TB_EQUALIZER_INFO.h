#pragma once
// Row of the table "tb_Equalizer_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_EQUALIZER_INFO(F, A) \
    F(1, U32, key) \
    F(2, U16, f2)  \
    F(3, U32, nameTextId)  \
    F(4, U32, f4)  \
    F(5, W511, f5) \
    F(6, W511, f6) \

// clang-format on

QM_TABLE_ROW(TB_EQUALIZER_INFO, QM_FIELDS_TB_EQUALIZER_INFO);
