#pragma once
// Row of the table "tb_Akashic_Disassemble".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_DISASSEMBLE(F, A) \
    F(1, U32, key) \
    F(2, U16, f2)  \
    F(3, U32, itemId) /* the item a dismantled card gives */ \
    F(4, U8, f4)   \
    F(5, U32, f5)  \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_DISASSEMBLE, QM_FIELDS_TB_AKASHIC_DISASSEMBLE);
