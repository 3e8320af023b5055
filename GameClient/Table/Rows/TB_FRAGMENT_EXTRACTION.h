#pragma once
// Row of the table "tb_Fragment_Extraction".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_FRAGMENT_EXTRACTION(F, A) \
    F(1, U32, key)             \
    A(2, 5, U32, resultItems)  \
    A(7, 5, U16, resultCounts) \
    F(12, U32, f12)            \
    F(13, U32, f13)            \
    F(14, U32, f14)            \
    F(15, U32, f15)            \
    F(16, U32, f16)            \
    F(17, U32, f17)            \
    F(18, U32, f18)            \
    F(19, U32, f19)            \
    F(20, U32, f20)            \
    F(21, U32, f21)            \
    F(22, U32, f22)            \
    F(23, U32, f23)            \
    F(24, U32, f24)            \
    F(25, U32, f25)            \
    F(26, U32, f26)            \
    F(27, U32, f27)            \
    F(28, U8, f28)             \
    F(29, U32, subItem)        \
    F(30, U8, subItemCount) /* count of the extraction sub-item; the window does not show it */ \
    F(31, U32, cost)           \

// clang-format on

QM_TABLE_ROW(TB_FRAGMENT_EXTRACTION, QM_FIELDS_TB_FRAGMENT_EXTRACTION);
