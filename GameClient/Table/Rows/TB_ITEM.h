#pragma once
// Row of the table "tb_Item".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM(F, A) \
    F(1, U32, key)                                                 \
    F(2, U32, classifyId) /* key of tb_Item_Classify */            \
    F(3, U8, f3)                                                   \
    F(4, U8, f4)                                                   \
    F(5, U16, f5)                                                  \
    F(6, U32, f6)                                                  \
    F(7, U32, f7)                                                  \
    F(8, U32, f8)                                                  \
    F(9, U32, f9)                                                  \
    F(10, U16, f10)                                                \
    F(11, U8, f11)                                                 \
    F(12, U32, f12)                                                \
    F(13, U32, f13)                                                \
    F(14, U32, f14)                                                \
    F(15, U16, f15)                                                \
    F(16, U8, f16)                                                 \
    F(17, U8, f17)                                                 \
    F(18, U8, f18)                                                 \
    F(19, U8, f19)                                                 \
    F(20, U32, f20)                                                \
    F(21, W511, f21)                                               \
    F(22, U8, f22)                                                 \
    F(23, U8, f23)                                                 \
    F(24, U32, f24)                                                \
    F(25, U32, f25)                                                \
    F(26, U32, f26)                                                \
    F(27, U32, f27)                                                \
    F(28, U32, f28)                                                \
    F(29, U32, f29)                                                \
    F(30, U8, f30)                                                 \
    F(31, U8, f31)                                                 \
    F(32, U8, f32)                                                 \
    F(33, U8, f33)                                                 \
    F(34, U8, f34)                                                 \
    F(35, U32, f35)                                                \
    F(36, U32, f36)                                                \
    F(37, U32, f37)                                                \
    F(38, U32, f38)                                                \
    F(39, U32, f39)                                                \
    F(40, S32, f40)                                                \
    F(41, S32, f41)                                                \
    F(42, S32, f42)                                                \
    F(43, S32, f43)                                                \
    F(44, S32, f44)                                                \
    F(45, U32, f45)                                                \
    F(46, U32, f46)                                                \
    F(47, U32, f47)                                                \
    F(48, U16, f48)                                                \
    F(49, U32, f49)                                                \
    F(50, U32, f50)                                                \
    F(51, U32, f51)                                                \
    F(52, U16, f52)                                                \
    F(53, U32, f53)                                                \
    F(54, U16, f54)                                                \
    F(55, U32, f55)                                                \
    F(56, U8, f56)                                                 \
    F(57, U16, f57)                                                \
    F(58, U32, f58)                                                \
    F(59, U16, f59)                                                \
    F(60, U8, f60)                                                 \
    F(61, U8, f61)                                                 \
    F(62, U32, f62)                                                \
    F(63, U8, linkFlag) /* appearance link flag */                 \
    F(64, U32, linkedItemId) /* item shown in place of this one */ \
    F(65, U8, f65)                                                 \
    F(66, U8, f66)                                                 \
    F(67, U32, f67)                                                \
    F(68, U32, f68)                                                \
    F(69, U32, f69)                                                \
    F(70, U32, f70)                                                \
    F(71, U32, f71)                                                \

// clang-format on

QM_TABLE_ROW(TB_ITEM, QM_FIELDS_TB_ITEM);
