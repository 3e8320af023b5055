#pragma once
// Row of the table "tb_Appearance".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_APPEARANCE(F, A) \
    F(1, U32, key)                                          \
    F(2, U8, kindByte)     /* look kind + 1 (0: none) */    \
    F(3, U8, classNumber)  /* the class that may wear it */ \
    F(4, U16, parts)                                        \
    F(5, U16, colour)                                       \
    F(6, W511, icon)                                        \
    F(7, U8, hairMaterial)                                  \

// clang-format on

QM_TABLE_ROW(TB_APPEARANCE, QM_FIELDS_TB_APPEARANCE);
