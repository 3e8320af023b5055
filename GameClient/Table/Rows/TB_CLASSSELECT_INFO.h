#pragma once
// Row of the table "tb_ClassSelect_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CLASSSELECT_INFO(F, A) \
    F(1, U8, key)                                                                \
    F(2, W511, selectionCamera)                                                  \
    F(3, W511, detailCamera)                                                     \
    A(4, 13, U32, modelItems)     /* the thirteen items the class model wears */ \
    F(17, U16, nameTextId)                                                       \
    F(18, U16, descriptionTextId)                                                \
    F(19, S32, f19)                                                              \
    F(20, U16, f20)                                                              \
    A(21, 3, W511, videos)                                                       \
    A(24, 3, W511, illustrations)                                                \

// clang-format on

QM_TABLE_ROW(TB_CLASSSELECT_INFO, QM_FIELDS_TB_CLASSSELECT_INFO);
