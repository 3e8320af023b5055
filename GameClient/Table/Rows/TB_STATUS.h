#pragma once
// Row of the table "tb_Status".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_STATUS(F, A) \
    F(1, U16, key)                                        \
    F(2, F32, moveSpeed) /* x 100 the NPC's move speed */ \
    F(3, F32, f3)                                         \
    F(4, F32, f4)                                         \
    F(5, F32, f5)                                         \
    F(6, F32, f6)                                         \
    F(7, F32, f7)                                         \
    F(8, F32, f8)                                         \
    F(9, F32, f9)                                         \
    F(10, F32, f10)                                       \
    F(11, F32, f11)                                       \
    F(12, F32, f12)                                       \
    F(13, F32, f13)                                       \
    F(14, F32, f14)                                       \
    F(15, F32, f15)                                       \
    F(16, F32, f16)                                       \
    F(17, F32, f17)                                       \
    F(18, F32, f18)                                       \
    F(19, F32, f19)                                       \
    F(20, F32, f20)                                       \
    F(21, F32, f21)                                       \
    F(22, F32, f22)                                       \
    F(23, F32, f23)                                       \
    F(24, F32, f24)                                       \
    F(25, F32, f25)                                       \
    F(26, F32, f26)                                       \
    F(27, F32, f27)                                       \
    F(28, F32, f28)                                       \
    F(29, F32, f29)                                       \
    F(30, F32, f30)                                       \
    F(31, F32, f31)                                       \
    F(32, F32, f32)                                       \
    F(33, F32, f33)                                       \
    F(34, F32, f34)                                       \
    F(35, F32, f35)                                       \
    F(36, F32, f36)                                       \
    F(37, U8, f37)                                        \
    F(38, U8, f38)                                        \
    F(39, U8, f39)                                        \
    F(40, U8, f40)                                        \
    F(41, U8, f41)                                        \
    F(42, U8, f42)                                        \
    F(43, U8, f43)                                        \
    F(44, U8, f44)                                        \
    F(45, U8, f45)                                        \
    F(46, U8, f46)                                        \
    F(47, U8, f47)                                        \
    F(48, U8, f48)                                        \
    F(49, F32, f49)                                       \
    F(50, F32, f50)                                       \
    F(51, F32, f51)                                       \
    F(52, F32, f52)                                       \
    F(53, F32, f53)                                       \
    F(54, F32, f54)                                       \
    F(55, F32, f55)                                       \
    F(56, F32, f56)                                       \
    F(57, F32, f57)                                       \

// clang-format on

QM_TABLE_ROW(TB_STATUS, QM_FIELDS_TB_STATUS);
