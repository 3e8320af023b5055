#pragma once
// Row of the table "tb_Item_Repair".
#include "Table/TableRow.h"

// A row holds three part groups (part 1; part 2; parts 151, 161, 171 and
// 181), each an NPC-shop triple and then an inventory (repair tool) triple,
// each triple {level factor, durability factor, grade factor}.
// clang-format off
#define QM_FIELDS_TB_ITEM_REPAIR(F, A) \
    F(1, U32, key)                    \
    A(2, 3, F32, part1ShopFactors)    \
    A(5, 3, F32, part1ToolFactors)    \
    A(8, 3, F32, part2ShopFactors)    \
    A(11, 3, F32, part2ToolFactors)   \
    A(14, 3, F32, accessoryShopFactors) \
    A(17, 3, F32, accessoryToolFactors) \
    F(20, F32, f20)                   \

// clang-format on

QM_TABLE_ROW(TB_ITEM_REPAIR, QM_FIELDS_TB_ITEM_REPAIR);

// The part group of an equipment part: 0 for part 1, 1 for part 2, 2 for
// parts 151, 161, 171 and 181, -1 for any other part (it costs nothing).
inline int QmRepairGroupOfPart(int part) {
    if (part == 1) return 0;
    if (part == 2) return 1;
    if (part == 151 || part == 161 || part == 171 || part == 181) return 2;
    return -1;
}
// Which of a triple's factors.
enum class QmRepairFactor { Level = 0, Durability = 1, Grade = 2 };
// One factor of a part group's NPC-shop or tool triple; 0 for a group out
// of range.
inline float QmRepairFactorOf(const TB_ITEM_REPAIR& r, int group, bool tool, QmRepairFactor which) {
    const auto n = static_cast<int>(which);
    switch (group) {
        case 0: return tool ? r.part1ToolFactors[n] : r.part1ShopFactors[n];
        case 1: return tool ? r.part2ToolFactors[n] : r.part2ShopFactors[n];
        case 2: return tool ? r.accessoryToolFactors[n] : r.accessoryShopFactors[n];
        default: return 0.0f;
    }
}
