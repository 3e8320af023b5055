#pragma once
// Row of the table "tb_Fragment_Extraction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_FRAGMENT_EXTRACTION(F, A) \
    F(1, U32, key)  \
    F(2, U32, f2)   \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
    F(5, U32, f5)   \
    F(6, U32, f6)   \
    F(7, U16, f7)   \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U16, f10) \
    F(11, U16, f11) \
    F(12, U32, f12) \
    F(13, U32, f13) \
    F(14, U32, f14) \
    F(15, U32, f15) \
    F(16, U32, f16) \
    F(17, U32, f17) \
    F(18, U32, f18) \
    F(19, U32, f19) \
    F(20, U32, f20) \
    F(21, U32, f21) \
    F(22, U32, f22) \
    F(23, U32, f23) \
    F(24, U32, f24) \
    F(25, U32, f25) \
    F(26, U32, f26) \
    F(27, U32, f27) \
    F(28, U8, f28)  \
    F(29, U32, f29) \
    F(30, U8, f30)  \
    F(31, U32, f31) \

// clang-format on

QM_TABLE_ROW(TB_FRAGMENT_EXTRACTION, QM_FIELDS_TB_FRAGMENT_EXTRACTION);
