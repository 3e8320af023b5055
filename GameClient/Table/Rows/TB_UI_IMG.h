#pragma once
// Row of the table "tb_UI_Img".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_UI_IMG(F, A) \
    F(1, U16, key)        \
    F(2, W511, imagePath) \

// clang-format on

QM_TABLE_ROW(TB_UI_IMG, QM_FIELDS_TB_UI_IMG);
