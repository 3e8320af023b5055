#pragma once
// Row of the table "tb_Title_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TITLE_INFO(F, A) \
    F(1, U32, key)                                                                       \
    F(2, U32, nameTextId)      /* key of tb_Title_String */                              \
    F(3, U8, listValueA)       /* copied into the title list */                          \
    F(4, U8, classRestriction) /* 0 every class, else the only class */                  \
    F(5, U16, listValueB)      /* copied into the title list */                          \
    F(6, U8, hiddenKind)                                                                 \
    F(7, U32, displayNumber)                                                             \
    F(8, U8, f8)                                                                         \
    A(9, 5, U8, optionKind)    /* per option slot: non-zero = a stat the wearer gains */ \
    A(14, 5, U16, optionId)    /* per option slot: key of tb_Option_String */            \
    A(19, 5, F32, optionValue) /* per option slot; 0 = empty */                          \

// clang-format on

QM_TABLE_ROW(TB_TITLE_INFO, QM_FIELDS_TB_TITLE_INFO);
