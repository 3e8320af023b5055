#pragma once
// Row of the table "tb_Item_Title_Change".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_TITLE_CHANGE(F, A) \
    F(1, U16, key)                                                          \
    F(2, U16, baseChance) /* hundredths of a per cent */                    \
    F(3, U16, divisor) /* extra material points for a whole 100 per cent */ \
    F(4, U32, moneyCost)                                                    \
    F(5, U32, etherCost)                                                    \

// clang-format on

QM_TABLE_ROW(TB_ITEM_TITLE_CHANGE, QM_FIELDS_TB_ITEM_TITLE_CHANGE);
