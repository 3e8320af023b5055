#pragma once
// Row of the table "tb_RSP_Event".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RSP_EVENT(F, A) \
    F(1, U16, key)               \
    F(2, W511, eventName)        \
    F(3, U8, f3)                 \
    F(4, U16, f4)                \
    F(5, W511, f5)               \
    F(6, W511, f6)               \
    F(7, U16, f7)                \
    F(8, U16, f8)                \
    F(9, U16, f9)                \
    F(10, W511, description)     \
    F(11, U32, costItem)         \
    F(12, U16, costCount)        \
    F(13, U32, f13)              \
    F(14, U16, f14)              \
    F(15, U32, f15)              \
    F(16, U32, f16)              \
    F(17, U32, f17)              \
    F(18, U32, f18)              \
    F(19, U32, f19)              \
    F(20, U32, f20)              \
    F(21, U32, f21)              \
    F(22, U32, f22)              \
    F(23, U32, f23)              \
    F(24, U32, f24)              \
    F(25, U32, f25)              \
    F(26, U32, f26)              \
    A(27, 12, U16, rewardCounts) \
    F(39, U16, f39)              \
    F(40, U16, f40)              \
    F(41, U16, f41)              \
    F(42, U16, f42)              \
    F(43, U16, f43)              \
    F(44, U16, f44)              \
    F(45, U16, f45)              \
    F(46, U16, f46)              \
    F(47, U16, f47)              \
    F(48, U16, f48)              \
    F(49, U16, f49)              \
    F(50, U16, f50)              \

// clang-format on

QM_TABLE_ROW(TB_RSP_EVENT, QM_FIELDS_TB_RSP_EVENT);
