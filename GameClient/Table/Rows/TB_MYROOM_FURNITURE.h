#pragma once
// Row of the table "tb_Myroom_Furniture". previewCameraDistance and
// previewPivotDistance (world units) frame the furniture in a 3-D preview:
// the camera and the point it zooms about stand that far from the piece, 30
// degrees above its level.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MYROOM_FURNITURE(F, A) \
    F(1, U32, key)         \
    F(2, U32, f2)          \
    F(3, W511, f3)         \
    F(4, U32, f4)          \
    F(5, U32, f5)          \
    F(6, U32, f6)          \
    F(7, U32, f7)          \
    F(8, U32, f8)          \
    F(9, U32, f9)          \
    F(10, U32, f10)        \
    F(11, U32, f11)        \
    F(12, U32, f12)        \
    F(13, U32, f13)        \
    F(14, U32, f14)        \
    F(15, U32, f15)        \
    F(16, U32, f16)        \
    F(17, U32, previewCameraDistance) \
    F(18, U32, previewPivotDistance)  \
    F(19, W511, f19)       \
    F(20, U32, f20)        \
    F(21, U32, f21)        \
    F(22, W511, f22)       \
    F(23, U32, f23)        \
    F(24, U32, f24)        \
    F(25, W511, f25)       \
    F(26, U32, f26)        \
    F(27, U32, f27)        \
    F(28, W511, f28)       \
    F(29, U32, f29)        \
    F(30, W511, f30)       \
    F(31, W511, f31)       \
    F(32, U32, f32)        \
    F(33, U32, f33)        \
    F(34, U32, f34)        \
    F(35, W511, f35)       \
    F(36, W511, f36)       \
    F(37, W511, f37)       \
    F(38, U32, f38)        \
    F(39, U32, f39)        \
    F(40, W511, f40)       \
    F(41, U32, f41)        \
    F(42, W511, f42)       \
    F(43, W511, f43)       \
    F(44, W511, f44)       \
    F(45, W511, f45)       \
    F(46, W511, f46)       \
    A(47, 8, W511, f47_54) \
    A(55, 8, W511, f55_62) \
    A(63, 8, W511, f63_70) \

// clang-format on

QM_TABLE_ROW(TB_MYROOM_FURNITURE, QM_FIELDS_TB_MYROOM_FURNITURE);
