#pragma once
// Row of the table "tb_item_script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_SCRIPT(F, A) \
    F(1, U32, key)                                              \
    F(2, W511, iconName)                                              \
    A(3, 5, W511, extraIconNames) /* the icons after the first */ \
    A(8, 5, U8, coveredParts) /* the part codes the item covers, 0 ends */ \
    F(13, W511, markedText) /* marked by the text-id display */ \
    F(14, W511, description) /* the trade box's description text */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_SCRIPT, QM_FIELDS_TB_ITEM_SCRIPT);

// The part codes an item covers: coveredParts up to the first 0.
constexpr int kItemScriptCoveredParts = 5;

// Icon n of the script row (0 the first, 1 to 5 the extra ones); null for
// any other n.
constexpr int kItemScriptIcons = 6;
inline const std::wstring* ItemScriptIconName(const TB_ITEM_SCRIPT& r, int n) {
    if (n == 0) return &r.iconName;
    return n > 0 && n < kItemScriptIcons ? &r.extraIconNames[n - 1] : nullptr;
}
