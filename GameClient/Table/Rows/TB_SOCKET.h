#pragma once
// Row of the table "tb_Socket".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SOCKET(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U8, socketCount)    \
    F(4, U8, f4)    \
    F(5, U32, f5)   \
    F(6, U32, f6)   \
    F(7, U16, f7)   \
    F(8, U32, f8)   \
    F(9, U32, f9)   \
    F(10, U16, f10) \
    F(11, U32, f11) \
    F(12, U32, openMaterial) \
    F(13, U16, openMaterialCount) \
    F(14, U32, detachMaterial) \
    F(15, U16, detachMaterialCount) \

// clang-format on

QM_TABLE_ROW(TB_SOCKET, QM_FIELDS_TB_SOCKET);
