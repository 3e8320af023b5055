#pragma once
// Row of the table "tb_Gesture_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_GESTURE_SLOT_EXTEND(F, A) \
    F(1, U8, key)                                                \
    F(2, U8, expandStep)   /* the byte sent with the purchase */ \
    F(3, U8, f3)                                                 \
    F(4, U32, priceItemId)                                       \
    F(5, U8, f5)                                                 \
    F(6, U16, f6)                                                \

// clang-format on

QM_TABLE_ROW(TB_GESTURE_SLOT_EXTEND, QM_FIELDS_TB_GESTURE_SLOT_EXTEND);
