#pragma once
// Row of the table "Tb_Skill_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SKILL_SLOT_EXTEND(F, A) \
    F(1, U8, key)          \
    F(2, U32, priceItemId) \
    F(3, U8, priceCount)   \

// clang-format on

QM_TABLE_ROW(TB_SKILL_SLOT_EXTEND, QM_FIELDS_TB_SKILL_SLOT_EXTEND);
