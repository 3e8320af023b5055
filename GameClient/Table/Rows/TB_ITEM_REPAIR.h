#pragma once
// Row of the table "tb_Item_Repair".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_REPAIR(F, A) \
    F(1, U32, key)  \
    A(2, 3, F32, part1ShopFactors) \
    A(5, 3, F32, part1ToolFactors) \
    A(8, 3, F32, part2ShopFactors) \
    A(11, 3, F32, part2ToolFactors) \
    A(14, 3, F32, accessoryShopFactors) \
    A(17, 3, F32, accessoryToolFactors) \
    F(20, F32, f20) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_REPAIR, QM_FIELDS_TB_ITEM_REPAIR);
