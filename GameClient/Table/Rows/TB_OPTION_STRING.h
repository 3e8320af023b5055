#pragma once
// Row of the table "tb_Option_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_OPTION_STRING(F, A) \
    F(1, U16, key)                                                                          \
    F(2, U8, statLineKind) /* 1 the stat's changes are written to the chat */               \
    F(3, U16, f3)                                                                           \
    F(4, U16, nameTextId)                                                                   \
    F(5, U8, kind)         /* 0 whole number, 1 percentage, 2 and 3 summed, 4 not listed */ \
    F(6, U8, valueFormat)  /* the roguelike upgrade value: 0 whole number, 1 percentage */    \

// clang-format on

QM_TABLE_ROW(TB_OPTION_STRING, QM_FIELDS_TB_OPTION_STRING);
