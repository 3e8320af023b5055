#pragma once
// Row of the table "tb_Costume_Socket".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COSTUME_SOCKET(F, A) \
    F(1, U32, key)                                                                                \
    F(2, U8, f2)                                                                                  \
    A(3, 5, U8, firstGroupSockets)  /* socket counts of the five brooch positions, first group */ \
    A(8, 5, U8, secondGroupSockets)                                                               \
    F(13, U32, materialItem)                                                                      \
    F(14, U16, materialCount)                                                                     \

// clang-format on

QM_TABLE_ROW(TB_COSTUME_SOCKET, QM_FIELDS_TB_COSTUME_SOCKET);
