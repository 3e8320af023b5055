#pragma once
// Row of the table "tb_Reinforce".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_REINFORCE(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U16, maxLevel)  \
    F(4, U16, f4)   \
    F(5, U16, f5)   \
    F(6, U32, f6)   \
    F(7, U32, f7)   \
    F(8, U32, f8)   \
    F(9, U32, f9)   \
    F(10, U32, f10) \
    F(11, U32, f11) \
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
    F(28, U32, f28) \
    F(29, U32, f29) \
    F(30, U32, f30) \
    F(31, U32, f31) \
    F(32, U32, f32) \
    F(33, U32, f33) \
    F(34, U32, f34) \
    F(35, U32, f35) \
    F(36, U32, f36) \
    F(37, U32, f37) \
    F(38, U32, f38) \
    F(39, U32, f39) \
    F(40, U32, f40) \
    F(41, U32, f41) \
    F(42, U32, f42) \
    F(43, U32, f43) \
    F(44, U32, f44) \
    F(45, U32, f45) \
    F(46, U16, f46) \
    F(47, U16, f47) \
    F(48, U16, f48) \
    F(49, U16, f49) \
    F(50, U16, f50) \
    F(51, U16, f51) \
    F(52, U16, f52) \
    F(53, U16, f53) \
    F(54, U16, f54) \
    F(55, U16, f55) \
    F(56, U32, f56) \
    F(57, U32, f57) \
    F(58, U32, f58) \
    F(59, U32, f59) \
    F(60, U32, f60) \
    F(61, U32, f61) \
    F(62, U32, f62) \
    F(63, U32, f63) \
    F(64, U32, f64) \
    F(65, U32, f65) \
    F(66, U16, f66) \
    F(67, U16, f67) \
    F(68, U16, f68) \
    F(69, U16, f69) \
    F(70, U16, f70) \
    F(71, U16, f71) \
    F(72, U16, f72) \
    F(73, U16, f73) \
    F(74, U16, f74) \
    F(75, U16, f75) \
    F(76, F32, f76) \
    F(77, F32, f77) \
    F(78, F32, f78) \
    F(79, F32, f79) \
    F(80, F32, f80) \
    F(81, F32, f81) \
    F(82, F32, f82) \
    F(83, F32, f83) \
    F(84, F32, f84) \
    F(85, F32, f85) \

// clang-format on

QM_TABLE_ROW(TB_REINFORCE, QM_FIELDS_TB_REINFORCE);
