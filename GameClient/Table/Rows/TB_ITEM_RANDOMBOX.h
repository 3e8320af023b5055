#pragma once
// Row of the table "tb_Item_RandomBox".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_RANDOMBOX(F, A) \
    F(1, U32, key)  \
    F(2, U8, f2)    \
    F(3, U32, f3)   \
    F(4, U32, f4)   \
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
    F(46, U32, f46) \
    F(47, U32, f47) \
    F(48, U32, f48) \
    F(49, U32, f49) \
    F(50, U32, f50) \
    F(51, U32, f51) \
    F(52, U32, f52) \
    F(53, U32, f53) \
    F(54, U32, f54) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_RANDOMBOX, QM_FIELDS_TB_ITEM_RANDOMBOX);
