#pragma once
// Row of the table "tb_Costume_Extraction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COSTUME_EXTRACTION(F, A) \
    F(1, U32, key)  \
    F(2, U32, f2)   \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
    F(5, U32, f5)   \
    F(6, U32, f6)   \
    F(7, U32, f7)   \
    F(8, U32, f8)   \
    F(9, U32, f9)   \
    F(10, U16, f10) \
    F(11, U16, f11) \
    F(12, U16, f12) \
    F(13, U16, f13) \
    F(14, U16, f14) \
    F(15, U32, f15) \
    F(16, U32, f16) \
    F(17, U32, f17) \
    F(18, U32, f18) \
    F(19, U32, f19) \
    F(20, U16, f20) \
    F(21, U16, f21) \
    F(22, U16, f22) \
    F(23, U16, f23) \
    F(24, U16, f24) \
    F(25, U32, f25) \
    F(26, U16, f26) \

// clang-format on

QM_TABLE_ROW(TB_COSTUME_EXTRACTION, QM_FIELDS_TB_COSTUME_EXTRACTION);
