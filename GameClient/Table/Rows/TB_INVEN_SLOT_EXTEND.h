#pragma once
// Row of the table "tb_Inven_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INVEN_SLOT_EXTEND(F, A) \
    F(1, U8, key)                                                                     \
    F(2, U8, f2)                                                                      \
    F(3, U8, group1Level)   /* the four groups' costs: required level, kind, value */ \
    F(4, U8, group1Kind)                                                              \
    F(5, U32, group1Value)                                                            \
    F(6, U8, f6)                                                                      \
    F(7, U16, f7)                                                                     \
    F(8, U8, group2Level)                                                             \
    F(9, U8, group2Kind)                                                              \
    F(10, U32, group2Value)                                                           \
    F(11, U8, f11)                                                                    \
    F(12, U16, f12)                                                                   \
    F(13, U8, group3Level)                                                            \
    F(14, U8, group3Kind)                                                             \
    F(15, U32, group3Value)                                                           \
    F(16, U8, f16)                                                                    \
    F(17, U16, f17)                                                                   \
    F(18, U8, group4Level)                                                            \
    F(19, U8, group4Kind)                                                             \
    F(20, U32, group4Value)                                                           \
    F(21, U8, f21)                                                                    \
    F(22, U16, f22)                                                                   \

// clang-format on

QM_TABLE_ROW(TB_INVEN_SLOT_EXTEND, QM_FIELDS_TB_INVEN_SLOT_EXTEND);

// One cost group of an expansion step: the required level, the cost kind (1
// money, 2 cash, 3 an item) and the amount or item id.
struct QmSlotExtendCost {
    std::uint8_t level = 0;
    std::uint8_t kind = 0;
    std::uint32_t value = 0;
};
constexpr std::uint8_t kSlotExtendItemCost = 3;
// Group 0 to 3 of a row (the inventory's tabs 0, 2 and 1 use groups 0, 1
// and 2, the cube inventory group 3); empty for any other group.
inline QmSlotExtendCost QmSlotExtendCostOf(const TB_INVEN_SLOT_EXTEND& r, int group) {
    switch (group) {
        case 0: return {r.group1Level, r.group1Kind, r.group1Value};
        case 1: return {r.group2Level, r.group2Kind, r.group2Value};
        case 2: return {r.group3Level, r.group3Kind, r.group3Value};
        case 3: return {r.group4Level, r.group4Kind, r.group4Value};
        default: return {};
    }
}
// The cost group of an inventory tab: tab 0 the first, tab 1 the third, tab
// 2 the second; -1 for any other tab.
inline int QmSlotExtendGroupOfTab(int tab) { return tab == 0 ? 0 : tab == 1 ? 2 : tab == 2 ? 1 : -1; }
