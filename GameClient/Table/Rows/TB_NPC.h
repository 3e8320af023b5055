#pragma once
// Row of the table "tb_NPC".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NPC(F, A) \
    F(1, U32, key)   \
    F(2, U16, f2)    \
    F(3, U8, f3)     \
    F(4, W255, f4)   \
    F(5, U32, f5)    \
    F(6, U32, f6)    \
    F(7, U32, f7)    \
    F(8, U32, f8)    \
    F(9, U32, f9)    \
    F(10, U8, f10)   \
    F(11, U32, f11)  \
    F(12, U8, f12)   \
    F(13, U8, f13)   \
    F(14, U32, f14)  \
    F(15, U8, f15)   \
    F(16, U32, f16)  \
    F(17, U8, f17)   \
    F(18, U32, f18)  \
    F(19, U16, f19)  \
    F(20, U16, f20)  \
    F(21, U16, f21)  \
    F(22, U8, f22)   \
    F(23, U8, f23)   \
    F(24, U8, f24)   \
    F(25, U8, f25)   \
    F(26, U8, f26)   \
    F(27, U8, f27)   \
    F(28, U16, f28)  \
    F(29, U16, f29)  \
    F(30, U16, f30)  \
    F(31, W255, f31) \
    F(32, U8, f32)   \
    F(33, U32, f33)  \
    F(34, U32, f34)  \
    F(35, W255, f35) \
    F(36, U16, f36)  \
    F(37, U16, f37)  \
    F(38, U16, f38)  \
    F(39, U16, f39)  \
    F(40, U16, f40)  \
    F(41, U16, f41)  \
    F(42, U16, f42)  \
    F(43, U16, f43)  \
    F(44, U16, f44)  \
    F(45, U16, f45)  \
    F(46, U16, f46)  \
    F(47, U16, f47)  \
    F(48, U16, f48)  \
    F(49, U16, f49)  \
    F(50, U16, f50)  \
    F(51, U16, f51)  \
    F(52, W255, f52) \
    F(53, W255, f53) \
    F(54, W255, f54) \
    F(55, W255, f55) \
    F(56, W255, f56) \

// clang-format on

QM_TABLE_ROW(TB_NPC, QM_FIELDS_TB_NPC);
