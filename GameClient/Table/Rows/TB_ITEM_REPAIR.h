#pragma once
// Row of the table "tb_Item_Repair".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_REPAIR(F, A) \
    F(1, U32, key)  \
    F(2, F32, f2)   \
    F(3, F32, f3)   \
    F(4, F32, f4)   \
    F(5, F32, f5)   \
    F(6, F32, f6)   \
    F(7, F32, f7)   \
    F(8, F32, f8)   \
    F(9, F32, f9)   \
    F(10, F32, f10) \
    F(11, F32, f11) \
    F(12, F32, f12) \
    F(13, F32, f13) \
    F(14, F32, f14) \
    F(15, F32, f15) \
    F(16, F32, f16) \
    F(17, F32, f17) \
    F(18, F32, f18) \
    F(19, F32, f19) \
    F(20, F32, f20) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_REPAIR, QM_FIELDS_TB_ITEM_REPAIR);
