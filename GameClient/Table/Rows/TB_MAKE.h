#pragma once
// Row of the table "tb_Make".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAKE(F, A) \
    F(1, U32, key)                                                                   \
    F(2, U32, productionGroup) /* the NPC production group that offers the recipe */ \
    F(3, U32, tabKey) /* also the shop text of the tab name */                       \
    F(4, U32, categoryKey) /* also the shop text of the category name */             \
    F(5, U32, productItemId)                                                         \
    F(6, U32, secondItemId) /* read only by the item list's class test */            \
    F(7, U32, thirdItemId)                                                           \
    A(8, 4, U32, materialItemIds) /* 0 none; material 1 is the default one */        \
    A(12, 4, U16, materialCounts) /* per unit */                                     \
    F(16, U16, fateCost) /* soul points a request */                                 \
    F(17, U32, goldCost)                                                             \
    F(18, U16, sortValue)                                                            \
    F(19, U8, limitType) /* 0 unlimited; 1 and others name the limit's kind */       \
    F(20, U16, limitCount) /* units a limit period */                                \
    F(21, U8, limitPeriodText) /* 0 none; else offset from the first period text */  \

// clang-format on

QM_TABLE_ROW(TB_MAKE, QM_FIELDS_TB_MAKE);

constexpr int kMakeMaterials = 4;
// Material i (0..3) of a recipe and its count a unit; 0 for any other i.
inline std::uint32_t QmMakeMaterialId(const TB_MAKE& r, int i) {
    return i >= 0 && i < kMakeMaterials ? r.materialItemIds[i] : 0;
}
inline int QmMakeMaterialCount(const TB_MAKE& r, int i) {
    return i >= 0 && i < kMakeMaterials ? r.materialCounts[i] : 0;
}
