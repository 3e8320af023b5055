#pragma once
// Row of the table "Tb_Akashic_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_SLOT_EXTEND(F, A) \
    F(1, U8, key) \
    F(2, U32, itemId) /* the item opening the page takes; 0 the page cannot be opened */ \
    F(3, U8, itemCount) \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_SLOT_EXTEND, QM_FIELDS_TB_AKASHIC_SLOT_EXTEND);
