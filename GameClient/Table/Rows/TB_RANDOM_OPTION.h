#pragma once
// Row of the table "tb_Random_Option".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANDOM_OPTION(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U8, f3)    \
    F(4, U8, f4)    \
    F(5, U16, f5)   \
    F(6, U16, f6)   \
    F(7, U16, f7)   \
    F(8, U16, f8)   \
    F(9, U16, f9)   \
    F(10, U16, f10) \
    F(11, U16, f11) \
    F(12, U16, f12) \
    F(13, U16, f13) \
    F(14, U16, f14) \
    F(15, U16, f15) \
    F(16, U16, f16) \
    F(17, U16, f17) \
    F(18, U16, f18) \
    F(19, U16, f19) \
    F(20, U16, f20) \
    F(21, U16, f21) \
    F(22, U16, f22) \
    F(23, U16, f23) \
    F(24, U16, f24) \
    F(25, U16, f25) \
    F(26, U16, f26) \
    F(27, U16, f27) \
    F(28, U16, f28) \
    F(29, U16, f29) \
    F(30, S32, f30) \
    F(31, S32, f31) \
    F(32, S32, f32) \
    F(33, S32, f33) \
    F(34, S32, f34) \
    F(35, S32, f35) \
    F(36, S32, f36) \
    F(37, S32, f37) \
    F(38, S32, f38) \
    F(39, S32, f39) \
    F(40, S32, f40) \
    F(41, S32, f41) \
    F(42, S32, f42) \
    F(43, S32, f43) \
    F(44, S32, f44) \
    F(45, S32, f45) \
    F(46, S32, f46) \
    F(47, S32, f47) \
    F(48, S32, f48) \
    F(49, S32, f49) \
    F(50, S32, f50) \
    F(51, S32, f51) \
    F(52, S32, f52) \
    F(53, S32, f53) \
    F(54, S32, f54) \
    F(55, S32, f55) \
    F(56, S32, f56) \
    F(57, S32, f57) \
    F(58, S32, f58) \
    F(59, S32, f59) \
    F(60, S32, f60) \
    F(61, S32, f61) \
    F(62, S32, f62) \
    F(63, S32, f63) \
    F(64, S32, f64) \
    F(65, S32, f65) \
    F(66, S32, f66) \
    F(67, S32, f67) \
    F(68, S32, f68) \
    F(69, S32, f69) \
    F(70, S32, f70) \
    F(71, S32, f71) \
    F(72, S32, f72) \
    F(73, S32, f73) \
    F(74, S32, f74) \
    F(75, S32, f75) \
    F(76, S32, f76) \
    F(77, S32, f77) \
    F(78, S32, f78) \
    F(79, S32, f79) \
    F(80, U32, changeRuleId) /* key of tb_Random_Change */ \

// clang-format on

QM_TABLE_ROW(TB_RANDOM_OPTION, QM_FIELDS_TB_RANDOM_OPTION);
