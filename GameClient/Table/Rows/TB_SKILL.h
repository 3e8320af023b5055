#pragma once
// Row of the table "tb_Skill".
// Named columns: the two divergence (sub-skill) keys, branch 0 and branch 1
// (tb_Divergence group ids; 0: the skill has no branch there).
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SKILL(F, A) \
    F(1, U32, key)   \
    F(2, U16, f2)    \
    F(3, U32, f3)    \
    F(4, U32, f4)    \
    F(5, U8, f5)     \
    F(6, U8, f6)     \
    F(7, U8, f7)     \
    F(8, U8, f8)     \
    F(9, U8, f9)     \
    F(10, U8, f10)   \
    F(11, U8, f11)   \
    F(12, U8, f12)   \
    F(13, U32, f13)  \
    F(14, U32, f14)  \
    F(15, U32, divergenceKeyA)  \
    F(16, U32, divergenceKeyB)  \
    F(17, U32, f17)  \
    F(18, U8, f18)   \
    F(19, U8, f19)   \
    F(20, U8, f20)   \
    F(21, U8, f21)   \
    F(22, U16, f22)  \
    F(23, F32, f23)  \
    F(24, F32, f24)  \
    F(25, F32, f25)  \
    F(26, F32, f26)  \
    F(27, F32, f27)  \
    F(28, U8, f28)   \
    F(29, U16, f29)  \
    F(30, U8, f30)   \
    F(31, U8, f31)   \
    F(32, U8, f32)   \
    F(33, U32, f33)  \
    F(34, U8, f34)   \
    F(35, U8, f35)   \
    F(36, U8, f36)   \
    F(37, U8, f37)   \
    F(38, U8, f38)   \
    F(39, U32, f39)  \
    F(40, U32, f40)  \
    F(41, U32, f41)  \
    F(42, U32, f42)  \
    F(43, U32, f43)  \
    F(44, U32, f44)  \
    F(45, U32, f45)  \
    F(46, U8, f46)   \
    F(47, U16, f47)  \
    F(48, U16, f48)  \
    F(49, U8, f49)   \
    F(50, U8, f50)   \
    F(51, U8, f51)   \
    F(52, U8, f52)   \
    F(53, U8, f53)   \
    F(54, U8, f54)   \
    F(55, U32, f55)  \
    F(56, U8, f56)   \
    F(57, U32, f57)  \
    F(58, U32, f58)  \
    F(59, U8, f59)   \
    F(60, U16, f60)  \
    F(61, W255, f61) \
    F(62, U16, f62)  \
    F(63, U32, f63)  \
    F(64, U8, f64)   \
    F(65, W255, f65) \
    F(66, W255, f66) \
    F(67, W255, f67) \
    F(68, W255, f68) \
    F(69, U8, f69)   \
    F(70, U32, f70)  \
    F(71, U16, f71)  \
    F(72, U8, f72)   \
    F(73, U8, f73)   \
    F(74, U16, f74)  \
    F(75, W255, f75) \
    F(76, W255, f76) \
    F(77, W255, f77) \
    F(78, U8, f78)   \
    F(79, W255, f79) \
    F(80, W255, f80) \
    F(81, U8, f81)   \
    F(82, U8, f82)   \
    F(83, U8, f83)   \
    F(84, U8, f84)   \
    F(85, U8, f85)   \
    F(86, U8, f86)   \
    F(87, U32, f87)  \
    F(88, U32, f88)  \

// clang-format on

QM_TABLE_ROW(TB_SKILL, QM_FIELDS_TB_SKILL);
