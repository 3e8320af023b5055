#pragma once
// Row of the table "Tb_Akashic_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_SLOT_EXTEND(F, A) \
    F(1, U8, key)          /* the page number + 1 */ \
    F(2, U32, priceItemId) /* 0: a page every player owns */ \
    F(3, U8, priceCount)   \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_SLOT_EXTEND, QM_FIELDS_TB_AKASHIC_SLOT_EXTEND);
