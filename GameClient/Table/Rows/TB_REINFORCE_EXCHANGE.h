#pragma once
// Row of the table "tb_Reinforce_Exchange".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_REINFORCE_EXCHANGE(F, A) \
    F(1, U32, key)                                                       \
    F(2, U8, exchangeGroup) /* shown by the NPCs that list this group */ \
    F(3, U32, materialItemId)                                            \
    F(4, U8, materialCount) /* per exchange step */                      \
    F(5, U32, resultItemId)                                              \
    F(6, U8, resultCount) /* per exchange step */                        \

// clang-format on

QM_TABLE_ROW(TB_REINFORCE_EXCHANGE, QM_FIELDS_TB_REINFORCE_EXCHANGE);
