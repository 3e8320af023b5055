#pragma once
// Row of the table "tb_PC_Akashic".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PC_AKASHIC(F, A) \
    F(1, U32, key) \
    F(2, U32, categoryId) /* tb_Shop_String id */      \
    F(3, U32, cardId)     /* tb_Akashic_Records id */ \

// clang-format on

QM_TABLE_ROW(TB_PC_AKASHIC, QM_FIELDS_TB_PC_AKASHIC);
