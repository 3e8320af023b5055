#pragma once
// Row of the table "tb_Interaction_Object".
// Named columns: the row type (1: named by the Feralogue table and offered by
// the mouse pick only in line of sight; 2: a continuous interaction).
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INTERACTION_OBJECT(F, A) \
    F(1, U32, key)   \
    F(2, U8, type)     \
    F(3, W255, f3)   \
    F(4, U8, f4)     \
    F(5, U32, f5)    \
    F(6, U8, f6)     \
    F(7, U8, f7)     \
    F(8, U8, f8)     \
    F(9, W255, f9)   \
    F(10, U8, f10)   \
    F(11, U8, f11)   \
    F(12, U8, f12)   \
    F(13, U32, f13)  \
    F(14, U32, f14)  \
    F(15, U32, f15)  \
    F(16, U32, f16)  \
    F(17, U32, f17)  \
    F(18, U32, f18)  \
    F(19, U32, f19)  \
    F(20, S16, f20)  \
    F(21, S16, f21)  \
    F(22, U32, f22)  \
    F(23, U32, f23)  \
    F(24, U8, f24)   \
    F(25, U32, f25)  \
    F(26, U32, f26)  \
    F(27, U32, f27)  \
    F(28, U32, f28)  \
    F(29, U32, f29)  \
    F(30, U8, f30)   \
    F(31, W255, scriptFunction) /* run by an interaction the server starts */ \
    F(32, W255, f32) \
    F(33, W255, f33) \
    F(34, W255, f34) \
    F(35, W255, f35) \
    F(36, W255, f36) \
    F(37, W255, f37) \
    F(38, W255, f38) \
    F(39, W255, f39) \
    F(40, W255, f40) \
    F(41, F32, f41)  \
    F(42, S16, f42)  \
    F(43, S16, f43)  \
    F(44, S16, f44)  \
    F(45, S16, f45)  \
    F(46, S16, f46)  \
    F(47, S16, f47)  \

// clang-format on

QM_TABLE_ROW(TB_INTERACTION_OBJECT, QM_FIELDS_TB_INTERACTION_OBJECT);
