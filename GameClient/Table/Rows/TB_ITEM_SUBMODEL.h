#pragma once
// Row of the table "tb_Item_SubModel".
#include <cstdint>

#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_SUBMODEL(F, A) \
    F(1, U32, key) \
    F(2, U32, memberItem1) /* the set's member items 1 to 5, 0 none */ \
    F(3, U32, memberItem2) \
    F(4, U32, memberItem3) \
    F(5, U32, memberItem4) \
    F(6, U32, memberItem5) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_SUBMODEL, QM_FIELDS_TB_ITEM_SUBMODEL);

// The set's member item at index 0 to 4 (0: none or out of range).
inline std::uint32_t SubModelMember(const TB_ITEM_SUBMODEL& r, int index) {
    const std::uint32_t ids[5] = {r.memberItem1, r.memberItem2, r.memberItem3, r.memberItem4, r.memberItem5};
    return index >= 0 && index < 5 ? ids[index] : 0;
}
