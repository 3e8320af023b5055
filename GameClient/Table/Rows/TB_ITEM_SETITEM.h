#pragma once
// Row of the table "tb_Item_SetItem".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_SETITEM(F, A) \
    F(1, U32, key)  \
    F(2, U16, f2)   \
    F(3, U8, f3)    \
    F(4, W511, f4)  \
    F(5, U8, f5)    \
    F(6, U8, f6)    \
    F(7, U8, f7)    \
    F(8, U8, f8)    \
    F(9, U8, f9)    \
    F(10, U8, f10)  \
    F(11, U8, f11)  \
    F(12, U8, f12)  \
    F(13, U8, f13)  \
    F(14, U8, f14)  \
    F(15, U16, f15) \
    F(16, U16, f16) \
    F(17, U16, f17) \
    F(18, U16, f18) \
    F(19, U16, f19) \
    F(20, F32, f20) \
    F(21, F32, f21) \
    F(22, F32, f22) \
    F(23, F32, f23) \
    F(24, F32, f24) \
    F(25, U8, f25)  \
    F(26, U8, f26)  \
    F(27, U8, f27)  \
    F(28, U8, f28)  \
    F(29, U8, f29)  \
    F(30, U16, f30) \
    F(31, U16, f31) \
    F(32, U16, f32) \
    F(33, U16, f33) \
    F(34, U16, f34) \
    F(35, F32, f35) \
    F(36, F32, f36) \
    F(37, F32, f37) \
    F(38, F32, f38) \
    F(39, F32, f39) \
    F(40, U8, f40)  \
    F(41, U8, f41)  \
    F(42, U8, f42)  \
    F(43, U8, f43)  \
    F(44, U8, f44)  \
    F(45, U16, f45) \
    F(46, U16, f46) \
    F(47, U16, f47) \
    F(48, U16, f48) \
    F(49, U16, f49) \
    F(50, F32, f50) \
    F(51, F32, f51) \
    F(52, F32, f52) \
    F(53, F32, f53) \
    F(54, F32, f54) \
    F(55, U8, f55)  \
    F(56, U8, f56)  \
    F(57, U8, f57)  \
    F(58, U8, f58)  \
    F(59, U8, f59)  \
    F(60, U16, f60) \
    F(61, U16, f61) \
    F(62, U16, f62) \
    F(63, U16, f63) \
    F(64, U16, f64) \
    F(65, F32, f65) \
    F(66, F32, f66) \
    F(67, F32, f67) \
    F(68, F32, f68) \
    F(69, F32, f69) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_SETITEM, QM_FIELDS_TB_ITEM_SETITEM);
