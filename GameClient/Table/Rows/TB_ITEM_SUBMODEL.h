#pragma once
// Row of the table "tb_Item_SubModel".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_SUBMODEL(F, A) \
    F(1, U32, key) \
    F(2, U32, f2)  \
    F(3, U32, f3)  \
    F(4, U32, f4)  \
    F(5, U32, f5)  \
    F(6, U32, f6)  \

// clang-format on

QM_TABLE_ROW(TB_ITEM_SUBMODEL, QM_FIELDS_TB_ITEM_SUBMODEL);
