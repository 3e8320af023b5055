#pragma once
// Row of the table "tb_Costume_Socket".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COSTUME_SOCKET(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U8, f3)    \
    F(4, U8, f4)    \
    F(5, U8, f5)    \
    F(6, U8, f6)    \
    F(7, U8, f7)    \
    F(8, U8, f8)    \
    F(9, U8, f9)    \
    F(10, U8, f10)  \
    F(11, U8, f11)  \
    F(12, U8, f12)  \
    F(13, U32, f13) \
    F(14, U16, f14) \

// clang-format on

QM_TABLE_ROW(TB_COSTUME_SOCKET, QM_FIELDS_TB_COSTUME_SOCKET);
