#pragma once
// Row of the table "tb_Item_Evolution".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_EVOLUTION(F, A) \
    F(1, U32, key)                                                            \
    F(2, U8, resultCount) /* how many of the result ids are in use */         \
    F(3, U16, f3)                                                             \
    F(4, U32, materialItemId) /* 0: no material */                            \
    F(5, U32, materialCount)                                                  \
    F(6, U32, etherCost)                                                      \
    F(7, U32, goldCost)                                                       \
    F(8, U32, soulCost)                                                       \
    A(9, 6, U32, resultItemIds) /* entry 0 is the result the preview shows */ \
    F(15, U16, f15)                                                           \
    F(16, U16, f16)                                                           \
    F(17, U16, f17)                                                           \
    F(18, U16, f18)                                                           \
    F(19, U16, f19)                                                           \
    F(20, U16, f20)                                                           \

// clang-format on

QM_TABLE_ROW(TB_ITEM_EVOLUTION, QM_FIELDS_TB_ITEM_EVOLUTION);

constexpr int kEvolutionResults = 6;
