#pragma once
// Row of the table "tb_Loading_Img".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LOADING_IMG(F, A) \
    F(1, U16, key) \
    F(2, U16, f2)  \
    F(3, W511, f3) \
    F(4, W511, f4) \

// clang-format on

QM_TABLE_ROW(TB_LOADING_IMG, QM_FIELDS_TB_LOADING_IMG);
