#pragma once
// Row of the table "tb_Random_Change".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANDOM_CHANGE(F, A) \
    F(1, U32, key)                                                  \
    F(2, U8, maxPins)                                               \
    F(3, U32, baseMaterialItemId)                                   \
    A(4, 5, U8, materialCounts) /* indexed by the pin count 0..4 */ \
    F(9, U16, soulCost) /* soul points a result costs */            \

// clang-format on

QM_TABLE_ROW(TB_RANDOM_CHANGE, QM_FIELDS_TB_RANDOM_CHANGE);

constexpr int kRandomChangePinCounts = 5;
// The base material count for a pin count; 0 for a count out of range.
inline int QmRandomChangeMaterialCount(const TB_RANDOM_CHANGE& r, int pins) {
    return pins >= 0 && pins < kRandomChangePinCounts ? r.materialCounts[pins] : 0;
}
