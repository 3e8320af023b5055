#pragma once
// Row of the table "tb_Buff".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BUFF(F, A) \
    F(1, U16, key)   \
    F(2, U8, f2)     \
    F(3, U8, f3)     \
    F(4, U8, f4)     \
    F(5, U16, f5)    \
    F(6, U16, f6)    \
    F(7, S32, f7)    \
    F(8, U8, f8)     \
    F(9, U32, f9)    \
    F(10, U32, f10)  \
    F(11, U32, f11)  \
    F(12, U8, maxOverlap) /* stacks shown at most; 0 unlimited */ \
    F(13, U8, overlapKind) /* 0 and 2: each stack extends the duration */ \
    F(14, U8, f14)   \
    F(15, W255, f15) \
    F(16, U16, f16)  \
    F(17, U32, f17)  \
    F(18, U16, f18)  \
    F(19, U16, f19)  \
    F(20, U16, f20)  \
    F(21, U8, f21)   \
    F(22, S32, f22)  \
    F(23, U8, f23)   \
    F(24, S32, f24)  \
    F(25, U8, f25)   \
    F(26, S32, f26)  \
    F(27, U16, f27)  \
    F(28, U16, f28)  \
    F(29, U16, f29)  \
    F(30, U16, f30)  \
    F(31, U16, f31)  \
    F(32, U16, f32)  \
    F(33, W255, f33) \
    F(34, U16, f34)  \
    F(35, U32, f35)  \
    F(36, U8, f36)   \
    F(37, U8, f37)   \

// clang-format on

QM_TABLE_ROW(TB_BUFF, QM_FIELDS_TB_BUFF);
