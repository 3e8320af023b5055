#pragma once
// Row of the table "tb_Akashic_Records".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_RECORDS(F, A) \
    F(1, U32, key)   \
    F(2, U32, f2)    \
    F(3, U32, f3)    \
    F(4, U32, f4)    \
    F(5, U32, f5)    \
    F(6, U8, f6)     \
    F(7, U16, f7)    \
    F(8, U8, f8)     \
    F(9, U8, flag)   \
    F(10, U8, f10)   \
    F(11, U8, grade)   \
    F(12, U8, f12)   \
    F(13, W511, f13) \
    F(14, W511, f14) \
    F(15, W511, f15) \
    F(16, U16, f16)  \
    F(17, U16, f17)  \
    F(18, U16, f18)  \
    F(19, W511, f19) \
    F(20, U16, f20)  \
    F(21, U8, f21)   \
    F(22, U32, f22)  \
    F(23, U8, f23)   \
    F(24, U16, f24)  \
    F(25, U32, f25)  \
    F(26, U32, f26)  \
    F(27, U32, f27)  \
    F(28, U8, f28)   \
    F(29, U16, f29)  \
    F(30, U8, f30)   \
    F(31, U32, f31)  \
    F(32, U32, f32)  \
    F(33, U32, f33)  \
    F(34, U32, f34)  \
    F(35, U32, expNeeded) /* growth a card needs to be full */  \
    F(36, U8, f36)   \
    F(37, U32, f37)  \
    F(38, U32, f38)  \
    F(39, U32, f39)  \
    F(40, U32, f40)  \
    F(41, U8, f41)   \
    F(42, U8, f42)   \
    F(43, U8, f43)   \
    F(44, U16, f44)  \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_RECORDS, QM_FIELDS_TB_AKASHIC_RECORDS);
