#pragma once
// Row of the table "tb_Loading_Img".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LOADING_IMG(F, A) \
    F(1, U16, key)                                             \
    F(2, U16, groupId)     /* the loading row's image group */ \
    F(3, W511, image)                                          \
    F(4, W511, coverImage)                                     \

// clang-format on

QM_TABLE_ROW(TB_LOADING_IMG, QM_FIELDS_TB_LOADING_IMG);
