#pragma once
// Row of the table "tb_Mode_BI_Upgrade".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_BI_UPGRADE(F, A) \
    F(1, U32, key) \
    F(2, U8, characterClass) /* the class a row belongs to; 0 a status upgrade for every class */ \
    F(3, U8, upgradeKind) /* for class rows: 0 base uses, 1 level, 2 uses */ \
    F(4, U8, f4)   \
    F(5, U32, targetId) /* a tb_Skill key, or an option id (its tb_Option_String row is the id + 200) */ \
    F(6, U32, amount)  \
    F(7, U32, f7)  \
    F(8, U32, price)  \
    F(9, W511, iconName) \

// clang-format on

QM_TABLE_ROW(TB_MODE_BI_UPGRADE, QM_FIELDS_TB_MODE_BI_UPGRADE);
