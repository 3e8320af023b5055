#pragma once
// The table columns the inventory window's slot model and redraw read.
// Columns the table files leave unnamed are read by position here, in one
// place; where another reader already names a column, its name is used.
#include <cstdint>

#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_INVEN_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_REPAIR.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_REINFORCE.h"

namespace InventoryColumns {

// ---- tb_Item_Classify: sub kind 5, a card item.
constexpr std::uint8_t kCardKind = 5;

// ---- tb_Akashic_Records: the card's grade and its maximum growth.
inline std::uint8_t CardGrade(const TB_AKASHIC_RECORDS& r) { return r.f11; }
inline std::uint32_t CardMaxGrowth(const TB_AKASHIC_RECORDS& r) { return r.f35; }

// ---- tb_Item_Repair: three part groups (part 1; part 2; parts 151, 161,
// 171 and 181), each an NPC-shop triple {level, durability, grade factor}
// followed by an inventory triple.
inline int RepairGroupOfPart(int part) {
    if (part == 1) return 0;
    if (part == 2) return 1;
    if (part == 151 || part == 161 || part == 171 || part == 181) return 2;
    return -1;
}
inline float RepairShopFactor(const TB_ITEM_REPAIR& r, int group, int factor) {
    if (group < 0 || group > 2 || factor < 0 || factor > 2) return 0.0f;
    const float* shop[3] = {r.part1ShopFactors, r.part2ShopFactors, r.accessoryShopFactors};
    return shop[group][factor];
}

// ---- tb_item_Title_Value: three options, each a kind and a value.
inline std::uint8_t TitleOptionKind(const TB_ITEM_TITLE_VALUE& r, int i) {
    return i >= 0 && i < 3 ? r.optionFlags[i] : 0;
}
inline std::uint32_t TitleOptionValue(const TB_ITEM_TITLE_VALUE& r, int i) {
    return i >= 0 && i < 3 ? r.optionKinds[i] : 0;
}

// ---- tb_Reinforce: the per cent of upgrade levels 1 to 24.
inline std::uint32_t ReinforcePercent(const TB_REINFORCE& r, int level) {
    const std::uint32_t values[24] = {r.f6,  r.f7,  r.f8,  r.f9,  r.f10, r.f11, r.f12, r.f13,
                                      r.f14, r.f15, r.f16, r.f17, r.f18, r.f19, r.f20, r.f21,
                                      r.f22, r.f23, r.f24, r.f25, r.f26, r.f27, r.f28, r.f29};
    return level >= 1 && level <= 24 ? values[level - 1] : 0;
}

// ---- tb_Inven_Slot_Extend: four cost groups (tab 0, tab 2, tab 1, the
// cube), each a required level, a cost kind (3: an item) and a cost value.
struct SlotExtendCost {
    std::uint8_t level = 0;
    std::uint8_t kind = 0;
    std::uint32_t value = 0;
};
inline SlotExtendCost ExtendCost(const TB_INVEN_SLOT_EXTEND& r, int group) {
    switch (group) {
        case 0: return {r.group1Level, r.group1Kind, r.group1Value};
        case 1: return {r.group2Level, r.group2Kind, r.group2Value};
        case 2: return {r.group3Level, r.group3Kind, r.group3Value};
        case 3: return {r.group4Level, r.group4Kind, r.group4Value};
        default: return {};
    }
}
// The group of an inventory tab: tab 0 the first, tab 1 the third, tab 2
// the second.
inline int ExtendGroupOfTab(int tab) { return tab == 0 ? 0 : tab == 1 ? 2 : tab == 2 ? 1 : -1; }

}  // namespace InventoryColumns
