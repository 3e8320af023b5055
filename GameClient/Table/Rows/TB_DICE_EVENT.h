#pragma once
// Row of the table "tb_Dice_Event".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DICE_EVENT(F, A) \
    F(1, U32, key)             \
    F(2, U8, f2)               \
    F(3, W511, startDate)      \
    F(4, W511, endDate)        \
    F(5, U32, ticketItem)      \
    F(6, U16, ticketCount)     \
    F(7, U16, f7)              \
    F(8, U16, f8)              \
    F(9, U16, f9)              \
    F(10, U16, f10)            \
    F(11, U16, f11)            \
    F(12, U16, f12)            \
    F(13, U16, f13)            \
    F(14, U16, f14)            \
    F(15, U16, f15)            \
    A(16, 25, U8, tileKinds)   \
    A(41, 25, U32, tileItems)  \
    A(66, 25, U16, tileCounts) \

// clang-format on

QM_TABLE_ROW(TB_DICE_EVENT, QM_FIELDS_TB_DICE_EVENT);
