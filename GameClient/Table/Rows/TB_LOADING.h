#pragma once
// Row of the table "tb_Loading".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LOADING(F, A) \
    F(1, U16, key)                                                      \
    F(2, U16, tipGroup)   /* the tb_Loading_String group of its tips */ \
    F(3, U8, f3)                                                        \
    F(4, U16, screenKey)                                                \
    F(5, U16, imageGroup) /* the tb_Loading_Img group of its images */  \

// clang-format on

QM_TABLE_ROW(TB_LOADING, QM_FIELDS_TB_LOADING);
